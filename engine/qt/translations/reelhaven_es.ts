<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ProtocolPromptQt</name>
    <message>
        <source>A frame of unknown origin</source>
        <translation>Un marco de origen desconocido</translation>
    </message>
    <message>
        <source>%1 wants to open a %2: link</source>
        <translation>%1 quiere abrir un enlace %2:</translation>
    </message>
    <message>
        <source>A frame of unknown origin in this page</source>
        <translation>Un marco de origen desconocido en esta página</translation>
    </message>
    <message>
        <source>%1 wants to open a %2: link with the application your desktop uses for it.</source>
        <translation>%1 quiere abrir un enlace %2: con la aplicación que tu escritorio usa para ello.</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Abrir</translation>
    </message>
</context>
<context>
    <name>cef_engine::AutomaticDownloads</name>
    <message>
        <source>%1 wants to download several files</source>
        <translation>%1 quiere descargar varios archivos</translation>
    </message>
    <message>
        <source>A page of unknown origin</source>
        <translation>Una página de origen desconocido</translation>
    </message>
    <message>
        <source>%1 wants to download several files, one after another, without your click.</source>
        <translation>%1 quiere descargar varios archivos, uno tras otro, sin que hayas hecho clic.</translation>
    </message>
    <message>
        <source>Allow lets this site&apos;s downloads go on to the Save As dialog until the client ends; Block refuses them without asking again.</source>
        <translation>Permitir deja que las descargas de este sitio pasen al cuadro «Guardar como» hasta que se cierre el programa; Bloquear las rechaza sin volver a preguntar.</translation>
    </message>
    <message>
        <source>&amp;Allow</source>
        <translation>&amp;Permitir</translation>
    </message>
    <message>
        <source>&amp;Block</source>
        <translation>&amp;Bloquear</translation>
    </message>
</context>
<context>
    <name>cef_engine::CrashPage</name>
    <message>
        <source>Its process was killed (signal %1), perhaps because the computer ran out of memory.</source>
        <translation>Su proceso fue finalizado (señal %1), quizá porque el equipo se quedó sin memoria.</translation>
    </message>
    <message>
        <source>Its process crashed (code %1).</source>
        <translation>Su proceso se bloqueó (código %1).</translation>
    </message>
    <message>
        <source>Its process ended unexpectedly (code %1).</source>
        <translation>Su proceso terminó de forma inesperada (código %1).</translation>
    </message>
    <message>
        <source>Page stopped</source>
        <translation>Página detenida</translation>
    </message>
    <message>
        <source>This page has stopped</source>
        <translation>Esta página se ha detenido</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Volver a cargar</translation>
    </message>
    <message>
        <source>Press Reload or F5 to load it again.</source>
        <translation>Pulsa «Volver a cargar» o F5 para cargarla de nuevo.</translation>
    </message>
</context>
<context>
    <name>cef_engine::DesktopNotifications</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
</context>
<context>
    <name>cef_engine::DownloadItemQt</name>
    <message>
        <source>Download</source>
        <translation>Descarga</translation>
    </message>
    <message>
        <source>The download of %1 was cancelled: no private folder for it could be made in %2 (%3).</source>
        <translation>Se canceló la descarga de %1: no se pudo crear una carpeta privada para ella en %2 (%3).</translation>
    </message>
    <message>
        <source>The download of %1 failed: %2</source>
        <translation>La descarga de %1 falló: %2</translation>
    </message>
    <message>
        <source>The download could not be saved as %1: %2</source>
        <translation>La descarga no se pudo guardar como %1: %2</translation>
    </message>
</context>
<context>
    <name>cef_engine::FindBar</name>
    <message>
        <source>Find in page</source>
        <translation>Buscar en la página</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Coincidencias</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Coincidencia anterior</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Coincidencia siguiente</translation>
    </message>
    <message>
        <source>Close find bar</source>
        <translation>Cerrar la barra de búsqueda</translation>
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
        <translation>Pulsa F11 para salir de la pantalla completa</translation>
    </message>
    <message>
        <source>This page is now full screen. Press Esc to exit full screen</source>
        <translation>Esta página está ahora en pantalla completa. Pulsa Esc para salir de la pantalla completa</translation>
    </message>
    <message>
        <source>%1 is now full screen. Press Esc to exit full screen</source>
        <translation>%1 está ahora en pantalla completa. Pulsa Esc para salir de la pantalla completa</translation>
    </message>
</context>
<context>
    <name>cef_engine::JsDialogQt</name>
    <message>
        <source>Leave site?</source>
        <translation>¿Salir del sitio?</translation>
    </message>
    <message>
        <source>Changes that you made may not be saved.</source>
        <translation>Es posible que no se guarden los cambios que hayas hecho.</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>This page says</source>
        <translation>Esta página dice</translation>
    </message>
    <message>
        <source>%1 says</source>
        <translation>%1 dice</translation>
    </message>
</context>
<context>
    <name>cef_engine::PermissionPromptQt</name>
    <message>
        <source>show notifications</source>
        <translation>mostrar notificaciones</translation>
    </message>
    <message>
        <source>know your location</source>
        <translation>conocer tu ubicación</translation>
    </message>
    <message>
        <source>use your microphone</source>
        <translation>usar tu micrófono</translation>
    </message>
    <message>
        <source>use your camera</source>
        <translation>usar tu cámara</translation>
    </message>
    <message>
        <source>use your camera and microphone</source>
        <translation>usar tu cámara y tu micrófono</translation>
    </message>
    <message>
        <source>%1 wants to %2</source>
        <translation>%1 quiere %2</translation>
    </message>
    <message>
        <source>&amp;Allow</source>
        <translation>&amp;Permitir</translation>
    </message>
    <message>
        <source>&amp;Block</source>
        <translation>&amp;Bloquear</translation>
    </message>
</context>
<context>
    <name>cef_engine::SaveAsDialog</name>
    <message>
        <source>Save As — %1</source>
        <extracomment>The caption of a download&apos;s file dialog; %1 is the site that asked.</extracomment>
        <translation>Guardar como — %1</translation>
    </message>
    <message>
        <source>a page of unknown origin</source>
        <translation>una página de origen desconocido</translation>
    </message>
</context>
<context>
    <name>cef_engine::SignInDialogQt</name>
    <message>
        <source>Sign in</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>The proxy %1 requires a user name and password.</source>
        <translation>El proxy %1 requiere un nombre de usuario y una contraseña.</translation>
    </message>
    <message>
        <source>%1 requires a user name and password.</source>
        <translation>%1 requiere un nombre de usuario y una contraseña.</translation>
    </message>
    <message>
        <source>It says: &quot;%1&quot;</source>
        <translation>El sitio dice: «%1»</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nombre de usuario:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
</context>
<context>
    <name>cef_engine::WidevineNotice</name>
    <message>
        <source>This film needs Widevine, which this computer lacks. Installing Google Chrome or Firefox provides it, or start Reelhaven with --widevine-path=&lt;the file libwidevinecdm.so&gt;.</source>
        <translation>Esta película necesita Widevine, que falta en este equipo. Al instalar Google Chrome o Firefox lo obtienes; también puedes iniciar Reelhaven con --widevine-path=&lt;el archivo libwidevinecdm.so&gt;.</translation>
    </message>
    <message>
        <source>This film needs Widevine. The Widevine module at %1 could not be loaded.</source>
        <translation>Esta película necesita Widevine. No se pudo cargar el módulo Widevine de %1.</translation>
    </message>
</context>
</TS>
