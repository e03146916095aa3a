<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>&quot;LTR&quot; for a language written left to right, &quot;RTL&quot; for one written right to left (Arabic, Hebrew).</extracomment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>corvane::BalloonTip</name>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
</context>
<context>
    <name>corvane::CorvaneNavBar</name>
    <message>
        <source>Show more</source>
        <translation>إظهار المزيد</translation>
    </message>
    <message>
        <source>Show less</source>
        <translation>إظهار أقل</translation>
    </message>
    <message>
        <source>Drag to show more or fewer buttons</source>
        <translation>اسحب لإظهار أزرار أكثر أو أقل</translation>
    </message>
    <message>
        <source>Choose a pane; show more or fewer buttons</source>
        <translation>اختر جزءًا؛ أو أظهر أزرارًا أكثر أو أقل</translation>
    </message>
    <message>
        <source>Navigation bar</source>
        <translation>شريط التنقل</translation>
    </message>
    <message>
        <source>Pane menu</source>
        <translation>قائمة الأجزاء</translation>
    </message>
    <message>
        <source>Shows more or fewer large buttons, and every pane</source>
        <translation>يُظهر أزرارًا كبيرة أكثر أو أقل، وكل الأجزاء</translation>
    </message>
    <message>
        <source>Shrink</source>
        <translation>تصغير</translation>
    </message>
    <message>
        <source>Narrows the bar to a strip, or widens it again</source>
        <translation>يضيّق الشريط إلى شريحة، أو يوسّعه من جديد</translation>
    </message>
    <message>
        <source>Splitter</source>
        <translation>الفاصل</translation>
    </message>
    <message>
        <source>Shows more or fewer large buttons</source>
        <translation>يُظهر أزرارًا كبيرة أكثر أو أقل</translation>
    </message>
</context>
<context>
    <name>corvane::ExplorerBar</name>
    <message>
        <source>Scroll area of collapsible groups</source>
        <translation>منطقة تمرير لمجموعات قابلة للطي</translation>
    </message>
    <message>
        <source>Explorer bar</source>
        <translation>شريط المستكشف</translation>
    </message>
</context>
<context>
    <name>corvane::ExplorerGroup</name>
    <message>
        <source>Label1</source>
        <translation>تسمية1</translation>
    </message>
    <message>
        <source>Command1</source>
        <translation>أمر1</translation>
    </message>
</context>
<context>
    <name>corvane::HostWindow</name>
    <message>
        <source>Forms</source>
        <translation>النماذج</translation>
    </message>
</context>
<context>
    <name>corvane::Pane</name>
    <message>
        <source>Page1</source>
        <translation>صفحة1</translation>
    </message>
</context>
<context>
    <name>corvane::ShrinkButton</name>
    <message>
        <source>Expand the navigation bar</source>
        <translation>توسيع شريط التنقل</translation>
    </message>
    <message>
        <source>Shrink the navigation bar</source>
        <translation>تصغير شريط التنقل</translation>
    </message>
</context>
<context>
    <name>corvane::SplitterHorizontal</name>
    <message>
        <source>You must specify Object Above and ObjectBelow properties correctly.</source>
        <translation>يجب تحديد الخاصيتين ObjectAbove وObjectBelow بشكل صحيح.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>خطأ</translation>
    </message>
</context>
<context>
    <name>corvane::ThemePreview</name>
    <message>
        <source>Customers</source>
        <translation>العملاء</translation>
    </message>
    <message>
        <source>Orders</source>
        <translation>الطلبات</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>المهام</translation>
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
        <source>Database</source>
        <translation>قاعدة البيانات</translation>
    </message>
</context>
<context>
    <name>corvane::ThemedForm</name>
    <message>
        <source>Form</source>
        <translation>نموذج</translation>
    </message>
</context>
<context>
    <name>corvane::ThemedTitlePage</name>
    <message>
        <source>Page1</source>
        <translation>صفحة1</translation>
    </message>
</context>
<context>
    <name>corvane::ThemesPanel</name>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;تطبيق</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;موافق</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>إ&amp;لغاء</translation>
    </message>
    <message>
        <source>Change the current theme</source>
        <translation>تغيير السمة الحالية</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>تلقائي</translation>
    </message>
    <message>
        <source>Themes</source>
        <translation>السمات</translation>
    </message>
    <message>
        <source>Preview of the theme</source>
        <translation>معاينة السمة</translation>
    </message>
</context>
<context>
    <name>corvane::Title</name>
    <message>
        <source>Navigation Pane</source>
        <translation>جزء التنقل</translation>
    </message>
</context>
<context>
    <name>corvane::ToolBox</name>
    <message>
        <source>Toolbox</source>
        <translation>صندوق الأدوات</translation>
    </message>
</context>
<context>
    <name>corvane::ToolbarHostBase</name>
    <message>
        <source>Toolbar1</source>
        <translation>شريط الأدوات1</translation>
    </message>
</context>
<context>
    <name>corvane::ZoomNavBar</name>
    <message>
        <source>Zoom bar</source>
        <translation>شريط التكبير</translation>
    </message>
</context>
<context>
    <name>corvane::toolbox::Pane</name>
    <message>
        <source>Page1</source>
        <translation>صفحة1</translation>
    </message>
</context>
</TS>
