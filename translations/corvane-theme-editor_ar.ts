<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>corvane::themeeditor::ThemeEditor</name>
    <message>
        <source>Corvane Theme Editor</source>
        <translation>محرر سمات Corvane</translation>
    </message>
    <message>
        <source>Save asks for the themes file to add the theme to.</source>
        <translation>يسأل الحفظ عن ملف السمات الذي تضاف إليه السمة.</translation>
    </message>
    <message>
        <source>Saves into %1</source>
        <translation>يحفظ في %1</translation>
    </message>
    <message>
        <source>My theme</source>
        <translation>سمتي</translation>
    </message>
    <message>
        <source>Recipe</source>
        <translation>الوصفة</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>الا&amp;سم:</translation>
    </message>
    <message>
        <source>&amp;Accent:</source>
        <translation>الل&amp;ون المميز:</translation>
    </message>
    <message>
        <source>C&amp;hoose...</source>
        <translation>ا&amp;ختيار...</translation>
    </message>
    <message>
        <source>Choose the accent colour</source>
        <translation>اختيار اللون المميز</translation>
    </message>
    <message>
        <source>The accent as #RRGGBB: the selection and the chrome&apos;s tint</source>
        <translation>اللون المميز بصيغة #RRGGBB: لون التحديد وصبغة الإطار</translation>
    </message>
    <message>
        <source>S&amp;econd accent:</source>
        <translation>لون مميز &amp;ثانٍ:</translation>
    </message>
    <message>
        <source>Ch&amp;oose...</source>
        <translation>اخ&amp;تيار...</translation>
    </message>
    <message>
        <source>Choose the second accent colour</source>
        <translation>اختيار اللون المميز الثاني</translation>
    </message>
    <message>
        <source>none</source>
        <translation>لا يوجد</translation>
    </message>
    <message>
        <source>Optional, as #RRGGBB: the colour of the pointer and the selection</source>
        <translation>اختياري، بصيغة #RRGGBB: لون ما تحت المؤشر ولون التحديد</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>دا&amp;كنة</translation>
    </message>
    <message>
        <source> px</source>
        <translation> بكسل</translation>
    </message>
    <message>
        <source>Corner &amp;radius:</source>
        <translation>نصف &amp;قطر الزوايا:</translation>
    </message>
    <message>
        <source>&amp;Warnings:</source>
        <translation>التح&amp;ذيرات:</translation>
    </message>
    <message>
        <source>Contrast warnings</source>
        <translation>تحذيرات التباين</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;حفظ</translation>
    </message>
    <message>
        <source>Add the theme to the themes file (Ctrl+S)</source>
        <translation>إضافة السمة إلى ملف السمات (Ctrl+S)</translation>
    </message>
    <message>
        <source>Save status</source>
        <translation>حالة الحفظ</translation>
    </message>
    <message>
        <source>Accent</source>
        <translation>اللون المميز</translation>
    </message>
    <message>
        <source>Second accent</source>
        <translation>اللون المميز الثاني</translation>
    </message>
    <message>
        <source>Orders</source>
        <translation>الطلبات</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>التقويم</translation>
    </message>
    <message>
        <source>Customers</source>
        <translation>العملاء</translation>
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
        <source>Amount</source>
        <translation>المبلغ</translation>
    </message>
    <message>
        <source>Lamp</source>
        <translation>مصباح</translation>
    </message>
    <message>
        <source>Desk</source>
        <translation>مكتب</translation>
    </message>
    <message>
        <source>Chair</source>
        <translation>كرسي</translation>
    </message>
    <message>
        <source>Shelf</source>
        <translation>رف</translation>
    </message>
    <message>
        <source>Rug</source>
        <translation>سجادة</translation>
    </message>
    <message>
        <source>No appointments today.</source>
        <translation>لا مواعيد اليوم.</translation>
    </message>
    <message>
        <source>Five customers, two of them new.</source>
        <translation>خمسة عملاء، اثنان منهم جدد.</translation>
    </message>
    <message>
        <source>Order Tasks</source>
        <translation>مهام الطلبات</translation>
    </message>
    <message>
        <source>New order</source>
        <translation>طلب جديد</translation>
    </message>
    <message>
        <source>Print the list</source>
        <translation>طباعة القائمة</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>التفاصيل</translation>
    </message>
    <message>
        <source>Five orders, 969.65 in all.</source>
        <translation>خمسة طلبات، 969.65 في المجموع.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>عام</translation>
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
        <source>Grid lines</source>
        <translation>خطوط الشبكة</translation>
    </message>
    <message>
        <source>Word wrap</source>
        <translation>التفاف الكلمات</translation>
    </message>
    <message>
        <source>name@example.com</source>
        <translation>name@example.com</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>ألمانيا</translation>
    </message>
    <message>
        <source>Nigeria</source>
        <translation>نيجيريا</translation>
    </message>
    <message>
        <source>Sweden</source>
        <translation>السويد</translation>
    </message>
    <message>
        <source>Japan</source>
        <translation>اليابان</translation>
    </message>
    <message>
        <source>Send the newsletter</source>
        <translation>إرسال النشرة الإخبارية</translation>
    </message>
    <message>
        <source>Full name:</source>
        <translation>الاسم الكامل:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>البريد الإلكتروني:</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>البلد:</translation>
    </message>
    <message>
        <source>Add Customer</source>
        <translation>إضافة عميل</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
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
        <source>Photos</source>
        <translation>الصور</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>الموسيقى</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>المستندات</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;ملف</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>حفظ &amp;باسم...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>إ&amp;نهاء</translation>
    </message>
    <message>
        <source>Colours are written #RRGGBB (six hex digits).</source>
        <translation>تُكتب الألوان بصيغة #RRGGBB (ستة أرقام ست عشرية).</translation>
    </message>
    <message>
        <source>No themes file was found, so the theme cannot be shown; it can still be saved.</source>
        <translation>لم يُعثر على ملف سمات، لذا لا يمكن عرض السمة؛ لكن يمكن حفظها.</translation>
    </message>
    <message>
        <source>Check: %1</source>
        <translation>الفحص: %1</translation>
    </message>
    <message>
        <source>None: every text and state reads well.</source>
        <translation>لا يوجد: كل نص وكل حالة واضحان.</translation>
    </message>
    <message>
        <source>No warnings</source>
        <translation>لا تحذيرات</translation>
    </message>
    <message>
        <source>Not saved: the accent is not a colour written #RRGGBB.</source>
        <translation>لم يُحفظ: اللون المميز ليس لونًا مكتوبًا بصيغة #RRGGBB.</translation>
    </message>
    <message>
        <source>Not saved: the second accent is not a colour written #RRGGBB.</source>
        <translation>لم يُحفظ: اللون المميز الثاني ليس لونًا مكتوبًا بصيغة #RRGGBB.</translation>
    </message>
    <message>
        <source>Not saved, the file is unchanged: %1</source>
        <translation>لم يُحفظ، والملف لم يتغير: %1</translation>
    </message>
    <message>
        <source>Saved as theme %1 &quot;%2&quot; in %3.</source>
        <translation>حُفظت بوصفها السمة %1 «%2» في %3.</translation>
    </message>
    <message>
        <source>Add the theme to a themes file</source>
        <translation>إضافة السمة إلى ملف سمات</translation>
    </message>
    <message>
        <source>Themes files (*.xml);;All files (*)</source>
        <translation>ملفات السمات (*.xml);;كل الملفات (*)</translation>
    </message>
    <message>
        <source>Black selection text stands %1:1 on %2, below %3:1: the selection is drawn in %4 instead.</source>
        <translation>نص التحديد الأسود على %2 بتباين %1:1، أقل من %3:1: لذا يُرسم التحديد بلون %4 بدلًا منه.</translation>
    </message>
    <message>
        <source>White selection text stands %1:1 on %2, below %3:1: the selection is drawn in %4 instead.</source>
        <translation>نص التحديد الأبيض على %2 بتباين %1:1، أقل من %3:1: لذا يُرسم التحديد بلون %4 بدلًا منه.</translation>
    </message>
    <message>
        <source>Warnings: %1</source>
        <translation>التحذيرات: %1</translation>
    </message>
    <message>
        <source>Recipe and preview</source>
        <translation>الوصفة والمعاينة</translation>
    </message>
    <message>
        <source>Form background</source>
        <translation>خلفية النموذج</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>معاينة</translation>
    </message>
    <message>
        <source>The link &quot;%1&quot; was followed; the preview&apos;s links lead nowhere.</source>
        <translation>تمّ اتباع الرابط «%1»؛ روابط المعاينة لا تؤدي إلى أي مكان.</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>البلدان</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>شريط القوائم</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ملف</translation>
    </message>
</context>
</TS>
