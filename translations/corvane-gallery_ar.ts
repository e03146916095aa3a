<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>GalleryDatabase</name>
    <message>
        <source>Qt&apos;s SQLite driver (QSQLITE, Debian&apos;s libqt6sql6-sqlite) is not installed: the gallery runs without its database.</source>
        <translation>برنامج تشغيل SQLite الخاص بـ Qt ‏(QSQLITE، حزمة Debian ‏libqt6sql6-sqlite) غير مثبّت: يعمل المعرض دون قاعدة بياناته.</translation>
    </message>
    <message>
        <source>The gallery&apos;s database %1 cannot be opened for writing (%2); it is left as it is and the gallery runs without it.</source>
        <translation>لا يمكن فتح قاعدة بيانات المعرض %1 للكتابة (%2)؛ تُترك كما هي ويعمل المعرض دونها.</translation>
    </message>
    <message>
        <source>The gallery&apos;s data folder %1 cannot be made; the gallery runs without its database.</source>
        <translation>لا يمكن إنشاء مجلد بيانات المعرض %1؛ يعمل المعرض دون قاعدة بياناته.</translation>
    </message>
    <message>
        <source>The gallery&apos;s database cannot be made in %1 (%2); the gallery runs without it.</source>
        <translation>لا يمكن إنشاء قاعدة بيانات المعرض في %1 (%2)؛ يعمل المعرض دونها.</translation>
    </message>
    <message>
        <source>The gallery&apos;s database cannot be put in place as %1; the gallery runs without it.</source>
        <translation>لا يمكن وضع قاعدة بيانات المعرض في مكانها باسم %1؛ يعمل المعرض دونها.</translation>
    </message>
    <message>
        <source>The gallery&apos;s database %1 %2. It is left as it is, and the gallery runs without it; move it away to have a fresh one made.</source>
        <translation>قاعدة بيانات المعرض %1 %2. تُترك كما هي ويعمل المعرض دونها؛ انقلها إلى مكان آخر لتُنشأ قاعدة جديدة.</translation>
    </message>
    <message>
        <source>is a symbolic link to nothing</source>
        <translation>رابط رمزي لا يشير إلى شيء</translation>
    </message>
    <message>
        <source>is a symbolic link (to %1), not the database itself</source>
        <translation>رابط رمزي (إلى %1)، وليست قاعدة البيانات نفسها</translation>
    </message>
    <message>
        <source>has beside it %1, which is not a regular file</source>
        <translation>بجانبها %1، وهو ليس ملفًا عاديًا</translation>
    </message>
    <message>
        <source>is a folder, not a file</source>
        <translation>مجلد وليست ملفًا</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>ليست ملفًا عاديًا</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>لا يمكن قراءتها (%1)</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>فارغة</translation>
    </message>
    <message>
        <source>is not an SQLite database</source>
        <translation>ليست قاعدة بيانات SQLite</translation>
    </message>
    <message>
        <source>has a journal left by a crash that cannot be settled (%1)</source>
        <translation>بجانبها سجل تخلّف عن انهيار ولا يمكن تسويته (%1)</translation>
    </message>
    <message>
        <source>cannot be opened (%1)</source>
        <translation>لا يمكن فتحها (%1)</translation>
    </message>
    <message>
        <source>is damaged (%1)</source>
        <translation>تالفة (%1)</translation>
    </message>
    <message>
        <source>belongs to something else: it has no table %1</source>
        <translation>تخص شيئًا آخر: ليس فيها جدول %1</translation>
    </message>
    <message>
        <source>belongs to something else: its table %1 has no column %2</source>
        <translation>تخص شيئًا آخر: جدولها %1 ليس فيه عمود %2</translation>
    </message>
    <message>
        <source>has a journal left by a crash, which cannot be settled while the file may only be read (%1)</source>
        <translation>بجانبها سجل تخلّف عن انهيار، ولا يمكن تسويته ما دام الملف للقراءة فقط (%1)</translation>
    </message>
    <message>
        <source>The gallery runs without its database.</source>
        <translation>يعمل المعرض دون قاعدة بياناته.</translation>
    </message>
    <message>
        <source>The gallery&apos;s database %1 may only be read; the customer is not added.</source>
        <translation>قاعدة بيانات المعرض %1 للقراءة فقط؛ لم يُضَف العميل.</translation>
    </message>
    <message>
        <source>A customer needs a name.</source>
        <translation>يحتاج العميل إلى اسم.</translation>
    </message>
    <message>
        <source>The customer cannot be added: %1</source>
        <translation>لا يمكن إضافة العميل: %1</translation>
    </message>
</context>
<context>
    <name>gallery::GalleryWindow</name>
    <message>
        <source>Corvane Controls gallery</source>
        <translation>معرض Corvane Controls</translation>
    </message>
    <message>
        <source> (made with sample rows)</source>
        <translation> (أُنشئت بصفوف نموذجية)</translation>
    </message>
    <message>
        <source> (read-only: browse only)</source>
        <translation> (للقراءة فقط: للتصفح فقط)</translation>
    </message>
    <message>
        <source>Database: %1%2</source>
        <translation>قاعدة البيانات: %1%2</translation>
    </message>
    <message>
        <source>Without its database: %1 cannot be used (see the Customers pane)</source>
        <translation>دون قاعدة البيانات: لا يمكن استخدام %1 (انظر جزء «العملاء»)</translation>
    </message>
    <message>
        <source>Customers</source>
        <translation>العملاء</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>المنتجات</translation>
    </message>
    <message>
        <source>Orders</source>
        <translation>الطلبات</translation>
    </message>
    <message>
        <source>New Customer</source>
        <translation>عميل جديد</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>قاعدة البيانات</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>العميل</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>المنتج</translation>
    </message>
    <message>
        <source>The table %1 cannot be read: %2</source>
        <translation>لا يمكن قراءة الجدول %1: %2</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>الاسم الكامل</translation>
    </message>
    <message>
        <source>Town or city</source>
        <translation>البلدة أو المدينة</translation>
    </message>
    <message>
        <source>name@example.com</source>
        <translation>name@example.com</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;الاسم:</translation>
    </message>
    <message>
        <source>&amp;City:</source>
        <translation>ال&amp;مدينة:</translation>
    </message>
    <message>
        <source>&amp;Email:</source>
        <translation>البريد الإل&amp;كتروني:</translation>
    </message>
    <message>
        <source>Add Customer</source>
        <translation>إضافة العميل</translation>
    </message>
    <message>
        <source>The customer goes into the Customers table.</source>
        <translation>يُضاف العميل إلى جدول «العملاء».</translation>
    </message>
    <message>
        <source>The database may only be read: no customer can be added.</source>
        <translation>قاعدة البيانات للقراءة فقط: لا يمكن إضافة أي عميل.</translation>
    </message>
    <message>
        <source>Added %1.</source>
        <translation>أُضيف %1.</translation>
    </message>
    <message>
        <source>&lt;b&gt;File&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;الملف&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>&lt;b&gt;Read-only&lt;/b&gt;: the tables can be browsed, not changed.</source>
        <translation>&lt;b&gt;للقراءة فقط&lt;/b&gt;: يمكن تصفح الجداول لا تغييرها.</translation>
    </message>
    <message>
        <source>%1: %2 rows</source>
        <translation>%1: عدد الصفوف %2</translation>
    </message>
    <message>
        <source>Customer Tasks</source>
        <translation>مهام العملاء</translation>
    </message>
    <message>
        <source>Add a customer</source>
        <translation>إضافة عميل</translation>
    </message>
    <message>
        <source>Show the orders</source>
        <translation>عرض الطلبات</translation>
    </message>
    <message>
        <source>Choose a theme...</source>
        <translation>اختيار سمة…</translation>
    </message>
    <message>
        <source>Find a Customer</source>
        <translation>البحث عن عميل</translation>
    </message>
    <message>
        <source>Name, city or email</source>
        <translation>الاسم أو المدينة أو البريد</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>مطابقة حالة الأحرف</translation>
    </message>
    <message>
        <source>%1 in the gallery&apos;s data folder.</source>
        <translation>%1 في مجلد بيانات المعرض.</translation>
    </message>
    <message>
        <source>The gallery runs without its database.</source>
        <translation>يعمل المعرض دون قاعدة بياناته.</translation>
    </message>
    <message>
        <source>Table Tools</source>
        <translation>أدوات الجدول</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>النص</translation>
    </message>
    <message>
        <source>View</source>
        <translation>العرض</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>تحديث</translation>
    </message>
    <message>
        <source>New Row</source>
        <translation>صف جديد</translation>
    </message>
    <message>
        <source>Delete Row</source>
        <translation>حذف الصف</translation>
    </message>
    <message>
        <source>Delete the selected row from the database?</source>
        <translation>هل تريد حذف الصف المحدد من قاعدة البيانات؟</translation>
    </message>
    <message>
        <source>Sort A-Z</source>
        <translation>فرز تصاعدي</translation>
    </message>
    <message>
        <source>Sort Z-A</source>
        <translation>فرز تنازلي</translation>
    </message>
    <message>
        <source>Fit Columns</source>
        <translation>ملاءمة الأعمدة</translation>
    </message>
    <message>
        <source>The tools act on the %1 table.</source>
        <translation>تعمل الأدوات على جدول %1.</translation>
    </message>
    <message>
        <source>The tools act on the table of the selected pane.</source>
        <translation>تعمل الأدوات على جدول الجزء المحدد.</translation>
    </message>
    <message>
        <source> pt</source>
        <translation> نقطة</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>غامق</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>الخط:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>الحجم:</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>خطوط الشبكة</translation>
    </message>
    <message>
        <source>Alternating rows</source>
        <translation>صفوف متناوبة الألوان</translation>
    </message>
    <message>
        <source>Word wrap</source>
        <translation>التفاف النص</translation>
    </message>
    <message>
        <source>The zoom bar&apos;s &quot;%1&quot; icon was clicked.</source>
        <translation>نُقرت الأيقونة «%1» في شريط التكبير.</translation>
    </message>
    <message>
        <source>The stack&apos;s entry &quot;%1&quot; was picked.</source>
        <translation>اختير العنصر «%1» من المكدس.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>الرئيسية</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>البريد</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>التقويم</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>المستندات</translation>
    </message>
    <message>
        <source>Sales</source>
        <translation>المبيعات</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>الصور</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>الموسيقى</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>الويب</translation>
    </message>
    <message>
        <source>Find a customer</source>
        <translation>البحث عن عميل</translation>
    </message>
    <message>
        <source>Choose a theme</source>
        <translation>اختيار سمة</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>سلة المهملات</translation>
    </message>
    <message>
        <source>The zoom bar could not take the icon %1.</source>
        <translation>تعذّر على شريط التكبير قبول الأيقونة %1.</translation>
    </message>
    <message>
        <source>Price list</source>
        <translation>قائمة الأسعار</translation>
    </message>
    <message>
        <source>Catalogue 2027</source>
        <translation>كتالوج 2027</translation>
    </message>
    <message>
        <source>Open orders</source>
        <translation>الطلبات المفتوحة</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;ملف</translation>
    </message>
    <message>
        <source>&amp;Refresh Tables</source>
        <translation>&amp;تحديث الجداول</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;خروج</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>ال&amp;سمة</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>تلقائي</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>&amp;Choose Theme...</source>
        <translation>ا&amp;ختيار السمة…</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>City</source>
        <translation>المدينة</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>البريد الإلكتروني</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>الفئة</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>السعر</translation>
    </message>
    <message>
        <source>In stock</source>
        <translation>في المخزون</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>الكمية</translation>
    </message>
    <message>
        <source>Ordered</source>
        <translation>تاريخ الطلب</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
</context>
</TS>
