<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>CommandLine</name>
    <message>
        <source>Použití: tumbrik [--help | --version]

Desková hra reversi s českým rozhraním: deska 8 × 8, 10 × 10 nebo 12 × 12 polí,
proti člověku nebo počítači. Bez voleb otevře okno hry.

Volby:
  -h, --help     vypíše tuto nápovědu a skončí
  -v, --version  vypíše verzi programu a skončí
</source>
        <translation>Usage: tumbrik [--help | --version]

Reversi board game: a board of 8 × 8, 10 × 10 or 12 × 12 cells, against a person
or the computer. Without options it opens the game window.

Options:
  -h, --help     prints this help and exits
  -v, --version  prints the program&apos;s version and exits
</translation>
    </message>
    <message>
        <source>Tumbrik %1
Desková hra reversi s českým rozhraním.
</source>
        <translation>Tumbrik %1
Reversi board game in Czech and English.
</translation>
    </message>
    <message>
        <source>tumbrik: neznámý argument „%1“; volby vypíše tumbrik --help
</source>
        <translation>tumbrik: unknown argument &quot;%1&quot;; tumbrik --help lists the options
</translation>
    </message>
</context>
<context>
    <name>DelayDialog</name>
    <message>
        <source>Po časové prodlevě</source>
        <translation>After a Delay</translation>
    </message>
    <message>
        <source>Prodleva před tahem počítače (0,1 až 10 s):</source>
        <translation>Delay before the computer&apos;s move (0.1 to 10 s):</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Storno</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Prodleva musí být číslo od 0,1 do 10 sekund.</source>
        <translation>The delay must be a number from 0.1 to 10 seconds.</translation>
    </message>
</context>
<context>
    <name>GameFile</name>
    <message>
        <source>Soubor %1</source>
        <translation>File %1</translation>
    </message>
    <message>
        <source>Zápis ve schránce</source>
        <translation>The move string on the clipboard</translation>
    </message>
    <message>
        <source>%1 neobsahuje žádný tah</source>
        <translation>%1 holds no move</translation>
    </message>
    <message>
        <source>%1 neobsahuje jednu partii ve formátu GGF</source>
        <translation>%1 holds no single game of the GGF format</translation>
    </message>
    <message>
        <source>%1 neobsahuje partii othella</source>
        <translation>%1 holds no game of Othello</translation>
    </message>
    <message>
        <source>%1 obsahuje partii na desce jiné velikosti než 8 × 8, 10 × 10 a 12 × 12</source>
        <translation>%1 holds a game on a board other than 8 × 8, 10 × 10 and 12 × 12</translation>
    </message>
    <message>
        <source>%1 obsahuje partii, která nezačíná ve výchozím postavení</source>
        <translation>%1 holds a game that does not begin at the start position</translation>
    </message>
    <message>
        <source>%1: tah č. %2 (%3) neoznačuje pole desky</source>
        <translation>%1: move %2 (%3) names no cell of the board</translation>
    </message>
    <message>
        <source>%1: tah č. %2 (%3) nepatří hráči, který je na tahu</source>
        <translation>%1: move %2 (%3) is not a move of the player to move</translation>
    </message>
    <message>
        <source>%1: tah č. %2 (%3) pravidla nedovolují</source>
        <translation>%1: move %2 (%3) is against the rules</translation>
    </message>
    <message>
        <source>%1: tah č. %2 (%3) přichází po konci hry; hra končí, jakmile jeden z hráčů nemůže táhnout</source>
        <translation>%1: move %2 (%3) comes after the end of the game; the game ends as soon as either player has no legal move</translation>
    </message>
    <message>
        <source>Zápis tahů je jen pro desku 8 × 8; partii uložte příkazem „Uložit partii…“</source>
        <translation>A move string is for the 8 × 8 board only; save the game with “Save Game…”</translation>
    </message>
    <message>
        <source>Partii s vynechaným tahem nelze zapsat jako řetězec tahů; uložte ji příkazem „Uložit partii…“</source>
        <translation>A game with a pass cannot be written as a move string; save it with “Save Game…”</translation>
    </message>
    <message>
        <source>%1 je příliš dlouhý: tahy jedné partie mají nejvýše %2 znaků</source>
        <translation>%1 is too long: the moves of one game take at most %2 characters</translation>
    </message>
    <message>
        <source>%1: tah č. %2 (%3) přichází po konci hry; hra končí, když nemůže táhnout ani jeden z hráčů</source>
        <translation>%1: move no. %2 (%3) comes after the end of the game; the game ends when neither player can move</translation>
    </message>
</context>
<context>
    <name>HelpView</name>
    <message>
        <source>&lt;html&gt;&lt;head&gt;&lt;title&gt;Stránka nenalezena&lt;/title&gt;&lt;/head&gt;&lt;body&gt;&lt;h2&gt;Stránka nenalezena&lt;/h2&gt;&lt;p&gt;Stránku nápovědy &lt;b&gt;%1&lt;/b&gt; se nepodařilo otevřít. Měla by ležet v adresáři programu:&lt;/p&gt;&lt;p&gt;&lt;tt&gt;%2&lt;/tt&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head&gt;&lt;title&gt;Page not found&lt;/title&gt;&lt;/head&gt;&lt;body&gt;&lt;h2&gt;Page not found&lt;/h2&gt;&lt;p&gt;The help page &lt;b&gt;%1&lt;/b&gt; could not be opened. It should lie in the program&apos;s folder:&lt;/p&gt;&lt;p&gt;&lt;tt&gt;%2&lt;/tt&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Odkaz %1 nelze otevřít: není k dispozici žádný webový prohlížeč.</source>
        <translation>The link %1 cannot be opened: no web browser is available.</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Neznámá chyba</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>PlatformCheck</name>
    <message>
        <source>žádný</source>
        <translation>none</translation>
    </message>
    <message>
        <source>tumbrik: není k dispozici žádný grafický displej (není nastavena proměnná DISPLAY ani WAYLAND_DISPLAY); hru spusťte v grafickém prostředí.
</source>
        <translation>tumbrik: no graphical display is available (neither DISPLAY nor WAYLAND_DISPLAY is set); start the game in a graphical session.
</translation>
    </message>
    <message>
        <source>tumbrik: okno hry nelze otevřít, grafický displej (%1) není dostupný.
%2
</source>
        <translation>tumbrik: the game window cannot be opened, the graphical display (%1) is not available.
%2
</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>Soubor nastavení %1 nelze odstranit</source>
        <translation>The settings file %1 cannot be removed</translation>
    </message>
</context>
<context>
    <name>SoundPlayer</name>
    <message>
        <source>Zvukové zařízení neodpovídá</source>
        <translation>The sound device does not respond</translation>
    </message>
    <message>
        <source>Zvukové zařízení nelze otevřít: %1</source>
        <translation>The sound device cannot be opened: %1</translation>
    </message>
    <message>
        <source>Zvukový soubor %1 se nepodařilo včas načíst</source>
        <translation>The sound file %1 could not be loaded in time</translation>
    </message>
    <message>
        <source>Zvukový soubor %1 nelze přehrát</source>
        <translation>The sound file %1 cannot be played</translation>
    </message>
    <message>
        <source>Zvukový soubor %1 nebyl nalezen</source>
        <translation>The sound file %1 was not found</translation>
    </message>
    <message>
        <source>Soubor %1 není zvukový soubor WAV, který lze přehrát</source>
        <translation>The file %1 is not a WAV sound file that can be played</translation>
    </message>
    <message>
        <source>Není k dispozici žádné zvukové zařízení</source>
        <translation>No sound device is available</translation>
    </message>
</context>
<context>
    <name>SplashLogo</name>
    <message>
        <source>Tým
Tumbrik</source>
        <translation>Team
Tumbrik</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Inicializace okna &quot;Testování úspěšnosti&quot;</source>
        <translation>Initializing the &quot;Success Rate Test&quot; window</translation>
    </message>
    <message>
        <source>Inicializace okna &quot;O aplikaci...&quot;</source>
        <translation>Initializing the &quot;About...&quot; window</translation>
    </message>
    <message>
        <source>Inicializace Hlavního okna...</source>
        <translation>Initializing the main window...</translation>
    </message>
    <message>
        <source>Inicializace okna &quot;Prohlížeč nápovědy&quot;</source>
        <translation>Initializing the &quot;Help Viewer&quot; window</translation>
    </message>
</context>
<context>
    <name>TBoardImage</name>
    <message>
        <source>hráč 1</source>
        <translation>player 1</translation>
    </message>
    <message>
        <source>hráč 2</source>
        <translation>player 2</translation>
    </message>
    <message>
        <source>možný tah</source>
        <translation>possible move</translation>
    </message>
    <message>
        <source>prázdné</source>
        <translation>empty</translation>
    </message>
</context>
<context>
    <name>TFileDialog</name>
    <message>
        <source>Uložit jako</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Otevřít</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Hra Tumbrik V1.0</source>
        <translation>Tumbrik Game V1.0</translation>
    </message>
    <message>
        <source>Jméno hráče</source>
        <translation>Player name</translation>
    </message>
    <message>
        <source>Počet kamenů :</source>
        <translation>Stone count:</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>Logika počítače</source>
        <translation>Computer logic</translation>
    </message>
    <message>
        <source>Hra</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Velikost</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Typ hry</source>
        <translation>Game Type</translation>
    </message>
    <message>
        <source>Začínající hráč</source>
        <translation>First Player</translation>
    </message>
    <message>
        <source>Záznam</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Nastavení</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Vzhled</source>
        <translation>Look</translation>
    </message>
    <message>
        <source>Zobrazit</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Obtížnost Počítače 1</source>
        <translation>Computer 1 Difficulty</translation>
    </message>
    <message>
        <source>Obtížnost Počítače 2</source>
        <translation>Computer 2 Difficulty</translation>
    </message>
    <message>
        <source>Způsob potvrzení</source>
        <translation>Confirmation Mode</translation>
    </message>
    <message>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Nová hra</source>
        <translation>New Game</translation>
    </message>
    <message>
        <source>Zpět tah</source>
        <translation>Undo Move</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Znovu</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>8x8</source>
        <translation>8x8</translation>
    </message>
    <message>
        <source>10x10</source>
        <translation>10x10</translation>
    </message>
    <message>
        <source>12x12</source>
        <translation>12x12</translation>
    </message>
    <message>
        <source>Člověk | člověk</source>
        <translation>Human | Human</translation>
    </message>
    <message>
        <source>Člověk | počítač</source>
        <translation>Human | Computer</translation>
    </message>
    <message>
        <source>Počítač | počítač</source>
        <translation>Computer | Computer</translation>
    </message>
    <message>
        <source>Člověk</source>
        <translation>Human</translation>
    </message>
    <message>
        <source>Počítač</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Náhodně</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>Konec</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Alt+F4</source>
        <translation>Alt+F4</translation>
    </message>
    <message>
        <source>Zaznamenávat hru</source>
        <translation>Record the Game</translation>
    </message>
    <message>
        <source>Načíst záznam</source>
        <translation>Load Record</translation>
    </message>
    <message>
        <source>Uložit záznam</source>
        <translation>Save Record</translation>
    </message>
    <message>
        <source>Testovat úspěšnost...</source>
        <translation>Test Success Rate...</translation>
    </message>
    <message>
        <source>Předloha 1</source>
        <translation>Style 1</translation>
    </message>
    <message>
        <source>Předloha2</source>
        <translation>Style 2</translation>
    </message>
    <message>
        <source>Možné tahy hráče</source>
        <translation>Player&apos;s Possible Moves</translation>
    </message>
    <message>
        <source>Možné tahy protihráče</source>
        <translation>Opponent&apos;s Possible Moves</translation>
    </message>
    <message>
        <source>nízká</source>
        <translation>low</translation>
    </message>
    <message>
        <source>střední</source>
        <translation>medium</translation>
    </message>
    <message>
        <source>vysoká</source>
        <translation>high</translation>
    </message>
    <message>
        <source>nejvyšší</source>
        <translation>highest</translation>
    </message>
    <message>
        <source>Automaticky</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Klávesa</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Po časové prodlevě...</source>
        <translation>After a Delay...</translation>
    </message>
    <message>
        <source>Vyznačit poslední tah</source>
        <translation>Mark Last Move</translation>
    </message>
    <message>
        <source>Zvuk</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Informace...</source>
        <translation>Information...</translation>
    </message>
    <message>
        <source>Pravidla hry...</source>
        <translation>Game Rules...</translation>
    </message>
    <message>
        <source>Odkazy...</source>
        <translation>Links...</translation>
    </message>
    <message>
        <source>O programu...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Textový soubor</source>
        <translation>Text file</translation>
    </message>
    <message>
        <source>Zvítězil hráč 1</source>
        <translation>Player 1 has won</translation>
    </message>
    <message>
        <source>Zvítězil hráč 2</source>
        <translation>Player 2 has won</translation>
    </message>
    <message>
        <source>Remíza</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Na řadě je hráč %1</source>
        <translation>Player %1 to move</translation>
    </message>
    <message>
        <source>Konec hry. Výsledný stav na konci :</source>
        <translation>Game over. The final result:</translation>
    </message>
    <message>
        <source>Uložená pozice je poškozená, tah nelze vrátit</source>
        <translation>The saved position is damaged; the move cannot be undone</translation>
    </message>
    <message>
        <source>Uložená pozice je poškozená, tah nelze zopakovat</source>
        <translation>The saved position is damaged; the move cannot be redone</translation>
    </message>
    <message>
        <source>mistr</source>
        <translation>master</translation>
    </message>
    <message>
        <source>Hrací plocha</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>Hráč 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Hráč 2</source>
        <translation>Player 2</translation>
    </message>
    <message>
        <source>Předloha 3 – vysoký kontrast</source>
        <translation>Style 3 – high contrast</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>F10</source>
        <translation>F10</translation>
    </message>
    <message>
        <source>Kopírovat zápis</source>
        <translation>Copy Moves</translation>
    </message>
    <message>
        <source>Vložit zápis</source>
        <translation>Paste Moves</translation>
    </message>
    <message>
        <source>Uložit partii…</source>
        <translation>Save Game…</translation>
    </message>
    <message>
        <source>Načíst partii…</source>
        <translation>Load Game…</translation>
    </message>
    <message>
        <source>Uložit nastavení</source>
        <translation>Save Settings</translation>
    </message>
    <message>
        <source>Obnovit výchozí nastavení</source>
        <translation>Restore Default Settings</translation>
    </message>
    <message>
        <source>Partie GGF</source>
        <translation>GGF games</translation>
    </message>
    <message>
        <source>Všechny soubory</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>Soubor nastavení %1 je poškozený nebo ho nelze přečíst. Program začíná s výchozím nastavením a soubor změní, až nastavení uložíte.</source>
        <translation>The settings file %1 is damaged or cannot be read. The program starts with the default settings and changes the file when you save the settings.</translation>
    </message>
    <message>
        <source>Pravidla</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Konec, když hráč nemůže táhnout</source>
        <translation>End when a player cannot move</translation>
    </message>
    <message>
        <source>Turnajová pravidla</source>
        <translation>Tournament rules</translation>
    </message>
    <message>
        <source>Hráč %1 nemá tah, hraje hráč %2</source>
        <translation>Player %1 has no move, player %2 plays</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Načítá se...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>TUMBRIK</source>
        <translation>TUMBRIK</translation>
    </message>
    <message>
        <source>© 2026 Tým Tumbrik – maturitní projekt</source>
        <translation>© 2026 Team Tumbrik – graduation project</translation>
    </message>
    <message>
        <source>Vítejte v maturitním programu</source>
        <translation>Welcome to the program</translation>
    </message>
    <message>
        <source>Dokončit &gt;&gt;</source>
        <translation>Finish &gt;&gt;</translation>
    </message>
    <message>
        <source>Nápověda ke hře</source>
        <translation>Game help</translation>
    </message>
    <message>
        <source>Otevře nápovědu programu (help.htm)</source>
        <translation>Opens the program&apos;s help (help.htm)</translation>
    </message>
    <message>
        <source>Inicializace...</source>
        <translation>Initializing...</translation>
    </message>
    <message>
        <source>Stikněte klávesu</source>
        <translation>Press a key</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Informace o autorovi</source>
        <translation>About the Author</translation>
    </message>
    <message>
        <source>Tým Tumbrik</source>
        <translation>Team Tumbrik</translation>
    </message>
    <message>
        <source>===== Tumbrik V1.0 Build 008 =====

Program a grafika: Tým Tumbrik
Pravidla a nápověda: Tým Tumbrik

Napsáno v C++ s knihovnou Qt 6
Maturitní projekt z programování</source>
        <translation>===== Tumbrik V1.0 Build 008 =====

Program and graphics: Team Tumbrik
Rules and help: Team Tumbrik

Written in C++ with the Qt 6 library
Graduation project in programming</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Nápověda</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>TForm6</name>
    <message>
        <source>Testovací režim</source>
        <translation>Test Mode</translation>
    </message>
    <message>
        <source>Určení úspěšnosti počítače relativní četností</source>
        <translation>Computer success rate by relative frequency</translation>
    </message>
    <message>
        <source>Počet testů</source>
        <translation>Test count</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>Zobrazit průběh</source>
        <translation>Show progress</translation>
    </message>
    <message>
        <source>Úroveň testované logika</source>
        <translation>Level of the tested logic</translation>
    </message>
    <message>
        <source>nízká</source>
        <translation>low</translation>
    </message>
    <message>
        <source>střední</source>
        <translation>medium</translation>
    </message>
    <message>
        <source>vysoká</source>
        <translation>high</translation>
    </message>
    <message>
        <source>nejvyšší</source>
        <translation>highest</translation>
    </message>
    <message>
        <source>Úroveň srovnávané logiky</source>
        <translation>Level of the compared logic</translation>
    </message>
    <message>
        <source>Testovat</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Uložit...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Výsledek</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Textový soubor</source>
        <translation>Text file</translation>
    </message>
    <message>
        <source>Výsledek testu nelze uložit do souboru %1</source>
        <translation>The test result cannot be saved to the file %1</translation>
    </message>
    <message>
        <source>Chybná hodnota!</source>
        <translation>Invalid value!</translation>
    </message>
    <message>
        <source>Počet testů musí být celé číslo od 1 do 65535.</source>
        <translation>The test count must be a whole number from 1 to 65535.</translation>
    </message>
    <message>
        <source>Přerušit</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>mistr</source>
        <translation>master</translation>
    </message>
</context>
<context>
    <name>TForm7</name>
    <message>
        <source>Zadání jména hráče</source>
        <translation>Player&apos;s Name</translation>
    </message>
    <message>
        <source>Zadejte jméno hráče</source>
        <translation>Enter the player&apos;s name</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TestReport</name>
    <message>
        <source>Výsledek testu %1</source>
        <translation>Test result %1</translation>
    </message>
    <message>
        <source>Počet her: %1</source>
        <translation>Number of games: %1</translation>
    </message>
    <message>
        <source>Režim testované logiky: %1</source>
        <translation>Mode of the tested logic: %1</translation>
    </message>
    <message>
        <source>Počet vítězství: %1</source>
        <translation>Number of wins: %1</translation>
    </message>
    <message>
        <source>Režim srovnávané logiky: %1</source>
        <translation>Mode of the compared logic: %1</translation>
    </message>
    <message>
        <source>Počet remíz: %1</source>
        <translation>Number of draws: %1</translation>
    </message>
    <message>
        <source>Celková úspěšnost %1</source>
        <translation>Overall success rate %1</translation>
    </message>
    <message>
        <source>Odehráno her: %1 (test přerušen)</source>
        <translation>Games played: %1 (test stopped)</translation>
    </message>
    <message>
        <source>Pravidla: turnajová</source>
        <translation>Rules: tournament</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>Soubor %1 je příliš velký: lze načíst nejvýše 16 MiB</source>
        <translation>The file %1 is too large: at most 16 MiB can be loaded</translation>
    </message>
    <message>
        <source>Soubor %1 nelze přečíst</source>
        <translation>The file %1 cannot be read</translation>
    </message>
</context>
</TS>
