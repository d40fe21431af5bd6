<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>LocalizedStrings</name>
    <message>
        <source>Usage: reelhaven [switches]</source>
        <translation>Uso: reelhaven [opções]</translation>
    </message>
    <message>
        <source>Shows the Reelhaven service, or the page given with --url, in a window.</source>
        <translation>Mostra o serviço Reelhaven, ou a página indicada com --url, em uma janela.</translation>
    </message>
    <message>
        <source>open this address instead of the start page</source>
        <translation>abrir este endereço em vez da página inicial</translation>
    </message>
    <message>
        <source>show the page in a toolkit window hosting a browser view (800 by 600)</source>
        <translation>mostrar a página em uma janela do toolkit com uma visualização de navegador (800 por 600)</translation>
    </message>
    <message>
        <source>print the client&apos;s and the engine&apos;s versions</source>
        <translation>mostrar as versões do cliente e do mecanismo</translation>
    </message>
    <message>
        <source>print this list</source>
        <translation>mostrar esta lista</translation>
    </message>
    <message>
        <source>The engine&apos;s start-up switches:</source>
        <translation>As opções de inicialização do mecanismo:</translation>
    </message>
    <message>
        <source>keep the profile on disk in that folder (absolute); without it nothing is kept</source>
        <translation>manter o perfil no disco nessa pasta (absoluta); sem ela nada é mantido</translation>
    </message>
    <message>
        <source>with --cache-path: keep session cookies too</source>
        <translation>com --cache-path: manter também os cookies de sessão</translation>
    </message>
    <message>
        <source>the User-Agent of every request</source>
        <translation>o User-Agent de cada requisição</translation>
    </message>
    <message>
        <source>the user interface locale, e.g. de or pt-BR</source>
        <translation>o idioma da interface, por ex. de ou pt-BR</translation>
    </message>
    <message>
        <source>the languages pages are asked in, e.g. fr-CA,fr</source>
        <translation>os idiomas em que as páginas são pedidas, por ex. fr-CA,fr</translation>
    </message>
    <message>
        <source>write the log to this file instead of stderr</source>
        <translation>gravar o registro neste arquivo em vez de stderr</translation>
    </message>
    <message>
        <source>verbose, info, warning, error (the default), fatal or disable</source>
        <translation>verbose, info, warning, error (o padrão), fatal ou disable</translation>
    </message>
    <message>
        <source>Chromium&apos;s DevTools endpoint on 127.0.0.1</source>
        <translation>o ponto de acesso DevTools do Chromium em 127.0.0.1</translation>
    </message>
    <message>
        <source>scale the window and the page together</source>
        <translation>redimensionar a janela e a página juntas</translation>
    </message>
    <message>
        <source>open the first window fullscreen (F11 leaves)</source>
        <translation>abrir a primeira janela em tela cheia (F11 sai)</translation>
    </message>
    <message>
        <source>the Widevine module (libwidevinecdm.so) to use instead of the one Chrome or Firefox installed</source>
        <translation>o módulo Widevine (libwidevinecdm.so) a usar em vez do instalado pelo Chrome ou Firefox</translation>
    </message>
    <message>
        <source>Any other switch is passed on to Chromium as given.</source>
        <translation>Qualquer outra opção é repassada ao Chromium como está.</translation>
    </message>
</context>
<context>
    <name>ProtocolPromptQt</name>
    <message>
        <source>A frame of unknown origin</source>
        <translation>Um quadro de origem desconhecida</translation>
    </message>
    <message>
        <source>%1 wants to open a %2: link</source>
        <translation>%1 quer abrir um link %2:</translation>
    </message>
    <message>
        <source>A frame of unknown origin in this page</source>
        <translation>Um quadro de origem desconhecida nesta página</translation>
    </message>
    <message>
        <source>%1 wants to open a %2: link with the application your desktop uses for it.</source>
        <translation>%1 quer abrir um link %2: com o aplicativo que sua área de trabalho usa para isso.</translation>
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
        <translation>%1 quer baixar vários arquivos</translation>
    </message>
    <message>
        <source>A page of unknown origin</source>
        <translation>Uma página de origem desconhecida</translation>
    </message>
    <message>
        <source>%1 wants to download several files, one after another, without your click.</source>
        <translation>%1 quer baixar vários arquivos, um após o outro, sem que você tenha clicado.</translation>
    </message>
    <message>
        <source>Allow lets this site&apos;s downloads go on to the Save As dialog until the client ends; Block refuses them without asking again.</source>
        <translation>Permitir deixa os downloads deste site seguirem para a caixa &quot;Salvar como&quot; até o programa ser fechado; Bloquear os recusa sem perguntar de novo.</translation>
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
        <translation>O processo dela foi encerrado (sinal %1), talvez porque o computador ficou sem memória.</translation>
    </message>
    <message>
        <source>Its process crashed (code %1).</source>
        <translation>O processo dela travou (código %1).</translation>
    </message>
    <message>
        <source>Its process ended unexpectedly (code %1).</source>
        <translation>O processo dela foi encerrado inesperadamente (código %1).</translation>
    </message>
    <message>
        <source>Page stopped</source>
        <translation>Página interrompida</translation>
    </message>
    <message>
        <source>This page has stopped</source>
        <translation>Esta página parou</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recarregar</translation>
    </message>
    <message>
        <source>Press Reload or F5 to load it again.</source>
        <translation>Clique em &quot;Recarregar&quot; ou pressione F5 para carregá-la de novo.</translation>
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
        <translation>Download</translation>
    </message>
    <message>
        <source>The download of %1 was cancelled: no private folder for it could be made in %2 (%3).</source>
        <translation>O download de %1 foi cancelado: não foi possível criar uma pasta privada para ele em %2 (%3).</translation>
    </message>
    <message>
        <source>The download of %1 failed: %2</source>
        <translation>O download de %1 falhou: %2</translation>
    </message>
    <message>
        <source>The download could not be saved as %1: %2</source>
        <translation>Não foi possível salvar o download como %1: %2</translation>
    </message>
</context>
<context>
    <name>cef_engine::FindBar</name>
    <message>
        <source>Find in page</source>
        <translation>Localizar na página</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Localizar</translation>
    </message>
    <message>
        <source>Matches</source>
        <translation>Correspondências</translation>
    </message>
    <message>
        <source>Previous match</source>
        <translation>Correspondência anterior</translation>
    </message>
    <message>
        <source>Next match</source>
        <translation>Próxima correspondência</translation>
    </message>
    <message>
        <source>Close find bar</source>
        <translation>Fechar a barra de localização</translation>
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
        <translation>Pressione F11 para sair da tela cheia</translation>
    </message>
    <message>
        <source>This page is now full screen. Press Esc to exit full screen</source>
        <translation>Esta página está em tela cheia. Pressione Esc para sair da tela cheia</translation>
    </message>
    <message>
        <source>%1 is now full screen. Press Esc to exit full screen</source>
        <translation>%1 está em tela cheia. Pressione Esc para sair da tela cheia</translation>
    </message>
</context>
<context>
    <name>cef_engine::JsDialogQt</name>
    <message>
        <source>Leave site?</source>
        <translation>Sair do site?</translation>
    </message>
    <message>
        <source>Changes that you made may not be saved.</source>
        <translation>As alterações feitas talvez não sejam salvas.</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>This page says</source>
        <translation>Esta página diz</translation>
    </message>
    <message>
        <source>%1 says</source>
        <translation>%1 diz</translation>
    </message>
</context>
<context>
    <name>cef_engine::PermissionPromptQt</name>
    <message>
        <source>show notifications</source>
        <translation>mostrar notificações</translation>
    </message>
    <message>
        <source>know your location</source>
        <translation>saber sua localização</translation>
    </message>
    <message>
        <source>use your microphone</source>
        <translation>usar seu microfone</translation>
    </message>
    <message>
        <source>use your camera</source>
        <translation>usar sua câmera</translation>
    </message>
    <message>
        <source>use your camera and microphone</source>
        <translation>usar sua câmera e seu microfone</translation>
    </message>
    <message>
        <source>%1 wants to %2</source>
        <translation>%1 quer %2</translation>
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
        <translation>Salvar como — %1</translation>
    </message>
    <message>
        <source>a page of unknown origin</source>
        <translation>uma página de origem desconhecida</translation>
    </message>
</context>
<context>
    <name>cef_engine::SignInDialogQt</name>
    <message>
        <source>Sign in</source>
        <translation>Fazer login</translation>
    </message>
    <message>
        <source>The proxy %1 requires a user name and password.</source>
        <translation>O proxy %1 requer um nome de usuário e uma senha.</translation>
    </message>
    <message>
        <source>%1 requires a user name and password.</source>
        <translation>%1 requer um nome de usuário e uma senha.</translation>
    </message>
    <message>
        <source>It says: &quot;%1&quot;</source>
        <translation>O site diz: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Nome de usuário:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Senha:</translation>
    </message>
</context>
<context>
    <name>cef_engine::WidevineNotice</name>
    <message>
        <source>This film needs Widevine, which this computer lacks. Installing Google Chrome or Firefox provides it, or start Reelhaven with --widevine-path=&lt;the file libwidevinecdm.so&gt;.</source>
        <translation>Este filme precisa do Widevine, que falta neste computador. Instalar o Google Chrome ou o Firefox o fornece; ou inicie o Reelhaven com --widevine-path=&lt;o arquivo libwidevinecdm.so&gt;.</translation>
    </message>
    <message>
        <source>This film needs Widevine. The Widevine module at %1 could not be loaded.</source>
        <translation>Este filme precisa do Widevine. Não foi possível carregar o módulo Widevine em %1.</translation>
    </message>
</context>
</TS>
