<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr_TR">
<context>
    <name>CMessageBox</name>
    <message>
        <source>Warning</source>
        <translation>Uyarı</translation>
    </message>
</context>
</TS>
