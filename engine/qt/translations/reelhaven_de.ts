<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>LocalizedStrings</name>
    <message>
        <source>Usage: reelhaven [switches]</source>
        <translation>Aufruf: reelhaven [Schalter]</translation>
    </message>
    <message>
        <source>Shows the Reelhaven service, or the page given with --url, in a window.</source>
        <translation>Zeigt den Dienst Reelhaven oder die mit --url angegebene Seite in einem Fenster.</translation>
    </message>
    <message>
        <source>open this address instead of the start page</source>
        <translation>diese Adresse statt der Startseite öffnen</translation>
    </message>
    <message>
        <source>show the page in a toolkit window hosting a browser view (800 by 600)</source>
        <translation>die Seite in einem Toolkit-Fenster mit einer Browser-Ansicht zeigen (800 mal 600)</translation>
    </message>
    <message>
        <source>print the client&apos;s and the engine&apos;s versions</source>
        <translation>die Versionen des Clients und der Engine ausgeben</translation>
    </message>
    <message>
        <source>print this list</source>
        <translation>diese Liste ausgeben</translation>
    </message>
    <message>
        <source>The engine&apos;s start-up switches:</source>
        <translation>Die Startschalter der Engine:</translation>
    </message>
    <message>
        <source>keep the profile on disk in that folder (absolute); without it nothing is kept</source>
        <translation>das Profil in diesem Ordner (absolut) auf der Festplatte behalten; ohne ihn wird nichts behalten</translation>
    </message>
    <message>
        <source>with --cache-path: keep session cookies too</source>
        <translation>mit --cache-path: auch Sitzungscookies behalten</translation>
    </message>
    <message>
        <source>the User-Agent of every request</source>
        <translation>der User-Agent jeder Anfrage</translation>
    </message>
    <message>
        <source>the user interface locale, e.g. de or pt-BR</source>
        <translation>die Sprache der Oberfläche, z. B. de oder pt-BR</translation>
    </message>
    <message>
        <source>the languages pages are asked in, e.g. fr-CA,fr</source>
        <translation>die Sprachen, in denen Seiten angefragt werden, z. B. fr-CA,fr</translation>
    </message>
    <message>
        <source>write the log to this file instead of stderr</source>
        <translation>das Protokoll in diese Datei statt nach stderr schreiben</translation>
    </message>
    <message>
        <source>verbose, info, warning, error (the default), fatal or disable</source>
        <translation>verbose, info, warning, error (Standard), fatal oder disable</translation>
    </message>
    <message>
        <source>Chromium&apos;s DevTools endpoint on 127.0.0.1</source>
        <translation>Chromiums DevTools-Endpunkt auf 127.0.0.1</translation>
    </message>
    <message>
        <source>scale the window and the page together</source>
        <translation>Fenster und Seite gemeinsam skalieren</translation>
    </message>
    <message>
        <source>open the first window fullscreen (F11 leaves)</source>
        <translation>das erste Fenster im Vollbild öffnen (F11 beendet es)</translation>
    </message>
    <message>
        <source>the Widevine module (libwidevinecdm.so) to use instead of the one Chrome or Firefox installed</source>
        <translation>das zu verwendende Widevine-Modul (libwidevinecdm.so) statt des von Chrome oder Firefox installierten</translation>
    </message>
    <message>
        <source>Any other switch is passed on to Chromium as given.</source>
        <translation>Jeder andere Schalter wird unverändert an Chromium weitergegeben.</translation>
    </message>
</context>
<context>
    <name>ProtocolPromptQt</name>
    <message>
        <source>A frame of unknown origin</source>
        <translation>Ein Frame unbekannter Herkunft</translation>
    </message>
    <message>
        <source>%1 wants to open a %2: link</source>
        <translation>%1 möchte einen %2:-Link öffnen</translation>
    </message>
    <message>
        <source>A frame of unknown origin in this page</source>
        <translation>Ein Frame unbekannter Herkunft auf dieser Seite</translation>
    </message>
    <message>
        <source>%1 wants to open a %2: link with the application your desktop uses for it.</source>
        <translation>%1 möchte einen %2:-Link mit der Anwendung öffnen, die Ihr Desktop dafür verwendet.</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
</context>
<context>
    <name>cef_engine::AutomaticDownloads</name>
    <message>
        <source>%1 wants to download several files</source>
        <translation>%1 möchte mehrere Dateien herunterladen</translation>
    </message>
    <message>
        <source>A page of unknown origin</source>
        <translation>Eine Seite unbekannter Herkunft</translation>
    </message>
    <message>
        <source>%1 wants to download several files, one after another, without your click.</source>
        <translation>%1 möchte mehrere Dateien nacheinander herunterladen, ohne dass Sie geklickt haben.</translation>
    </message>
    <message>
        <source>Allow lets this site&apos;s downloads go on to the Save As dialog until the client ends; Block refuses them without asking again.</source>
        <translation>Mit „Zulassen“ gehen die Downloads dieser Website bis zum Beenden des Programms weiter zum Dialog „Speichern unter“; mit „Blockieren“ werden sie ohne weitere Nachfrage abgelehnt.</translation>
    </message>
    <message>
        <source>&amp;Allow</source>
        <translation>&amp;Zulassen</translation>
    </message>
    <message>
        <source>&amp;Block</source>
        <translation>&amp;Blockieren</translation>
    </message>
</context>
<context>
    <name>cef_engine::CrashPage</name>
    <message>
        <source>Its process was killed (signal %1), perhaps because the computer ran out of memory.</source>
        <translation>Sein Prozess wurde beendet (Signal %1), vielleicht weil der Arbeitsspeicher des Computers nicht ausreichte.</translation>
    </message>
    <message>
        <source>Its process crashed (code %1).</source>
        <translation>Sein Prozess ist abgestürzt (Code %1).</translation>
    </message>
    <message>
        <source>Its process ended unexpectedly (code %1).</source>
        <translation>Sein Prozess wurde unerwartet beendet (Code %1).</translation>
    </message>
    <message>
        <source>Page stopped</source>
        <translation>Seite angehalten</translation>
    </message>
    <message>
        <source>This page has stopped</source>
        <translation>Diese Seite wurde angehalten</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Press Reload or F5 to load it again.</source>
        <translation>Klicken Sie auf „Neu laden“ oder drücken Sie F5, um sie erneut zu laden.</translation>
    </message>
</context>
<context>
    <name>cef_engine::DesktopNotifications</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
</context>
<context>
    <name>cef_engine::DownloadItemQt</name>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>The download of %1 was cancelled: no private folder for it could be made in %2 (%3).</source>
        <translation>Der Download von %1 wurde abgebrochen: In %2 konnte kein privater Ordner dafür angelegt werden (%3).</translation>
    </message>
    <message>
        <source>The download of %1 failed: %2</source>
        <translation>Der Download von %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>The download could not be saved as %1: %2</source>
        <translation>Der Download konnte nicht als %1 gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>cef_engine::FindBar</name>
    <message>
        <source>Find in page</source>
        <translation>Auf Seite suchen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Vorheriger Treffer</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Nächster Treffer</translation>
    </message>
    <message>
        <source>Close find bar</source>
        <translation>Suchleiste schließen</translation>
    </message>
    <message>
        <source>%1/%2</source>
        <translation>%1/%2</translation>
    </message>
</context>
<context>
    <name>cef_engine::FullscreenHint</name>
    <message>
        <source>Press F11 to exit full screen</source>
        <translation>Drücken Sie F11, um den Vollbildmodus zu beenden</translation>
    </message>
    <message>
        <source>This page is now full screen. Press Esc to exit full screen</source>
        <translation>Diese Seite wird jetzt im Vollbildmodus angezeigt. Drücken Sie Esc, um den Vollbildmodus zu beenden</translation>
    </message>
    <message>
        <source>%1 is now full screen. Press Esc to exit full screen</source>
        <translation>%1 wird jetzt im Vollbildmodus angezeigt. Drücken Sie Esc, um den Vollbildmodus zu beenden</translation>
    </message>
</context>
<context>
    <name>cef_engine::JsDialogQt</name>
    <message>
        <source>Leave site?</source>
        <translation>Website verlassen?</translation>
    </message>
    <message>
        <source>Changes that you made may not be saved.</source>
        <translation>Von Ihnen vorgenommene Änderungen werden möglicherweise nicht gespeichert.</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Verlassen</translation>
    </message>
    <message>
        <source>This page says</source>
        <translation>Diese Seite meldet</translation>
    </message>
    <message>
        <source>%1 says</source>
        <translation>%1 meldet</translation>
    </message>
</context>
<context>
    <name>cef_engine::PermissionPromptQt</name>
    <message>
        <source>show notifications</source>
        <translation>Benachrichtigungen anzeigen</translation>
    </message>
    <message>
        <source>know your location</source>
        <translation>Ihren Standort abrufen</translation>
    </message>
    <message>
        <source>use your microphone</source>
        <translation>Ihr Mikrofon verwenden</translation>
    </message>
    <message>
        <source>use your camera</source>
        <translation>Ihre Kamera verwenden</translation>
    </message>
    <message>
        <source>use your camera and microphone</source>
        <translation>Ihre Kamera und Ihr Mikrofon verwenden</translation>
    </message>
    <message>
        <source>%1 wants to %2</source>
        <translation>%1 möchte %2</translation>
    </message>
    <message>
        <source>&amp;Allow</source>
        <translation>&amp;Zulassen</translation>
    </message>
    <message>
        <source>&amp;Block</source>
        <translation>&amp;Blockieren</translation>
    </message>
</context>
<context>
    <name>cef_engine::SaveAsDialog</name>
    <message>
        <source>Save As — %1</source>
        <extracomment>The caption of a download&apos;s file dialog; %1 is the site that asked.</extracomment>
        <translation>Speichern unter — %1</translation>
    </message>
    <message>
        <source>a page of unknown origin</source>
        <translation>einer Seite unbekannter Herkunft</translation>
    </message>
</context>
<context>
    <name>cef_engine::SignInDialogQt</name>
    <message>
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>The proxy %1 requires a user name and password.</source>
        <translation>Der Proxy %1 erfordert einen Nutzernamen und ein Passwort.</translation>
    </message>
    <message>
        <source>%1 requires a user name and password.</source>
        <translation>%1 erfordert einen Nutzernamen und ein Passwort.</translation>
    </message>
    <message>
        <source>It says: &quot;%1&quot;</source>
        <translation>Die Website meldet: „%1“</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
</context>
<context>
    <name>cef_engine::WidevineNotice</name>
    <message>
        <source>This film needs Widevine, which this computer lacks. Installing Google Chrome or Firefox provides it, or start Reelhaven with --widevine-path=&lt;the file libwidevinecdm.so&gt;.</source>
        <translation>Dieser Film benötigt Widevine, das auf diesem Computer fehlt. Wenn Sie Google Chrome oder Firefox installieren, ist es vorhanden; oder starten Sie Reelhaven mit --widevine-path=&lt;die Datei libwidevinecdm.so&gt;.</translation>
    </message>
    <message>
        <source>This film needs Widevine. The Widevine module at %1 could not be loaded.</source>
        <translation>Dieser Film benötigt Widevine. Das Widevine-Modul unter %1 konnte nicht geladen werden.</translation>
    </message>
</context>
</TS>
