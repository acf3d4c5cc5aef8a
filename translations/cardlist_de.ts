<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Controls::Accessibility</name>
    <message>
        <source>Collapse</source>
        <translation>Einklappen</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>Ausklappen</translation>
    </message>
    <message>
        <source>Collapse %1</source>
        <extracomment>The name of a card&apos;s button, which closes the card named %1.</extracomment>
        <translation>%1 einklappen</translation>
    </message>
    <message>
        <source>Expand %1</source>
        <extracomment>The name of a card&apos;s button, which opens the card named %1.</extracomment>
        <translation>%1 ausklappen</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Usage: cardlist [Qt options]
Shows a scrolling list of entry cards in a window.

  -h, --help     print this help and exit
  --version      print the version and exit

Qt&apos;s options apply, among them -display host:screen, -platform name,
-geometry WxH+X+Y and -style name. Other arguments are ignored.
See cardlist(1).
</source>
        <translation>Aufruf: cardlist [Qt-Optionen]
Zeigt eine scrollbare Liste von Eintragskarten in einem Fenster.

  -h, --help     diese Hilfe ausgeben und beenden
  --version      die Version ausgeben und beenden

Es gelten die Optionen von Qt, darunter -display Rechner:Bildschirm,
-platform Name, -geometry BxH+X+Y und -style Name. Andere Argumente
werden übergangen. Siehe cardlist(1).
</translation>
    </message>
    <message>
        <source>Copyright 2026 The Cardlist developers
MIT License: free to use, copy, change and pass on, without any warranty.
</source>
        <translation>Copyright 2026 The Cardlist developers
MIT-Lizenz: frei zu nutzen, zu kopieren, zu ändern und weiterzugeben, ohne jede Gewähr.
</translation>
    </message>
</context>
<context>
    <name>WindowSystemChoice</name>
    <message>
        <source>an X display (DISPLAY is not set)</source>
        <translation>ein X-Display (DISPLAY ist nicht gesetzt)</translation>
    </message>
    <message>
        <source>X display &quot;%1&quot;</source>
        <translation>das X-Display „%1“</translation>
    </message>
    <message>
        <source>Wayland display &quot;%1&quot;</source>
        <translation>das Wayland-Display „%1“</translation>
    </message>
    <message>
        <source>cardlist: cannot open %1</source>
        <extracomment>%1 is one of the displays above.</extracomment>
        <translation>cardlist: %1 lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>cardlist: cannot open %1 nor %2</source>
        <extracomment>%1 is the X display, %2 the Wayland display, each as above.</extracomment>
        <translation>cardlist: weder %1 noch %2 lässt sich öffnen</translation>
    </message>
</context>
</TS>
