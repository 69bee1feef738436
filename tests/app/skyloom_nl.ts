<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A few of the editor's texts in Dutch, enough to see a language arrive
     without a change to the program. -->
<TS version="2.1" language="nl" sourcelanguage="en">
<context>
    <name>CMainFrame</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Bestand</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nieuw</translation>
    </message>
    <message>
        <source>Create a new document</source>
        <translation>Een nieuw document maken</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nieuw</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>Ready</source>
        <translation>Gereed</translation>
    </message>
</context>
<context>
    <name>CValueEditDlg</name>
    <message>
        <source>Edit float</source>
        <translation>Kommagetal wijzigen</translation>
    </message>
    <message>
        <source>Value &amp;name:</source>
        <translation>&amp;Naam:</translation>
    </message>
    <message>
        <source>&amp;Value data:</source>
        <translation>&amp;Waarde:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>CSkyloomView</name>
    <message>
        <source>Sections</source>
        <translation>Secties</translation>
    </message>
</context>
<context>
    <name>Catalogue</name>
    <message>
        <source>Engine data</source>
        <translation>Motorgegevens</translation>
    </message>
    <message>
        <source>Jet Engine</source>
        <translation>Straalmotor</translation>
    </message>
</context>
<context>
    <name>CCommandLine</name>
    <message>
        <source>Edits aircraft flight models.</source>
        <translation>Bewerkt vluchtmodellen van vliegtuigen.</translation>
    </message>
</context>
<context>
    <name>CModelReport</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Pagina %1 van %2</translation>
    </message>
</context>
</TS>
