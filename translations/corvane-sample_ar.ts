<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>SampleProgram</name>
    <message>
        <source>Corvane Controls sample</source>
        <translation>نموذج Corvane Controls</translation>
    </message>
</context>
<context>
    <name>corvane::sample::CorvaneNavBarExample</name>
    <message>
        <source>Data Entry</source>
        <translation>إدخال البيانات</translation>
    </message>
    <message>
        <source>System</source>
        <translation>النظام</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>التعليمات</translation>
    </message>
    <message>
        <source>Change Theme</source>
        <translation>تغيير السمة</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Test Entry Form</source>
        <translation>نموذج إدخال تجريبي</translation>
    </message>
    <message>
        <source>Sample Form</source>
        <translation>نموذج توضيحي</translation>
    </message>
</context>
</TS>
