<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
    <context>
        <name>CAdjustmentHours</name>
        <message>
            <source>Spark Plugs</source>
            <translation>Świece zapłonowe</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Resetuj</translation>
        </message>
        <message>
            <source>Engine</source>
            <translation>Silnik</translation>
        </message>
    </context>
    <context>
        <name>CAdjustmentsAngles</name>
        <message>
            <source>Set timing correction. The upper display shows the correction value in °crankshaft. The lower display shows the global timing point.</source>
            <translation>Ustaw korektę punktu zapłonu. Górny wyświetlacz pokazuje wartość korekty w °OWK, dolny – globalny punkt zapłonu.</translation>
        </message>
        <message>
            <source>Correction [°CRANK]</source>
            <translation>Korekta [°OWK]</translation>
        </message>
        <message>
            <source>RET</source>
            <translation>PÓŹN.</translation>
        </message>
        <message>
            <source>Global Timing Point [°CRANK]</source>
            <translation>Globalny punkt zapłonu [°OWK]</translation>
        </message>
        <message>
            <source>BTDC</source>
            <translation>przed GMP</translation>
        </message>
    </context>
    <context>
        <name>CAdjustmentsEnergy</name>
        <message>
            <source>Change spark duration and spark intensity of schedule A. The permissible range depends on the parameters of the ignition coils.</source>
            <translation>Zmień czas iskrzenia i intensywność iskry planu A. Dopuszczalny zakres zależy od parametrów cewek zapłonowych.</translation>
        </message>
        <message>
            <source>Change spark duration and spark intensity of schedule B. The permissible range depends on the parameters of the ignition coils.</source>
            <translation>Zmień czas iskrzenia i intensywność iskry planu B. Dopuszczalny zakres zależy od parametrów cewek zapłonowych.</translation>
        </message>
        <message>
            <source>Schedule A</source>
            <translation>Plan A</translation>
        </message>
        <message>
            <source>Schedule B</source>
            <translation>Plan B</translation>
        </message>
        <message>
            <source>Spark Duration</source>
            <translation>Czas iskrzenia</translation>
        </message>
        <message>
            <source>Spark Intensity</source>
            <translation>Intensywność iskry</translation>
        </message>
    </context>
    <context>
        <name>CAdjustmentsSelftest</name>
        <message>
            <source>Set selftest parameters. The number of cycles and the tested cylinder can be changed while the test is running. Changing the cycle time requires a restart of the selftest.</source>
            <translation>Ustaw parametry autotestu. Liczbę cykli i testowany cylinder można zmieniać w trakcie testu. Zmiana czasu cyklu wymaga ponownego uruchomienia autotestu.</translation>
        </message>
        <message>
            <source>Cycle Time</source>
            <translation>Czas cyklu</translation>
        </message>
        <message>
            <source>Number of Cycles</source>
            <translation>Liczba cykli</translation>
        </message>
        <message>
            <source>Unlimited</source>
            <translation>Bez ograniczeń</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Wyjście</translation>
        </message>
        <message>
            <source>ALL</source>
            <translation>WSZ.</translation>
        </message>
        <message>
            <source>All</source>
            <translation>Wszystkie</translation>
        </message>
        <message>
            <source>The Status Display</source>
            <translation>Wskazanie stanu</translation>
        </message>
        <message>
            <source>Self test.</source>
            <translation>Autotest.</translation>
        </message>
        <message>
            <source>State</source>
            <translation>Stan</translation>
        </message>
        <message>
            <source>Ready for self test</source>
            <translation>Gotowy do autotestu</translation>
        </message>
        <message>
            <source>Control</source>
            <translation>Sterowanie</translation>
        </message>
    </context>
    <context>
        <name>CDeviceConfigurationDialog</name>
        <message>
            <source>Node ID</source>
            <translation>ID węzła</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>Zapisz</translation>
        </message>
        <message>
            <source>Discard</source>
            <translation>Odrzuć</translation>
        </message>
    </context>
    <context>
        <name>CDeviceInfo</name>
        <message>
            <source>unknown</source>
            <translation>nieznany</translation>
        </message>
        <message>
            <source>Houre Counter</source>
            <translation>Licznik godzin pracy</translation>
        </message>
        <message>
            <source>Generic</source>
            <translation>Ogólny</translation>
        </message>
        <message>
            <source>Ignition Controller</source>
            <translation>Sterownik zapłonu</translation>
        </message>
        <message>
            <source>Detonation Controller</source>
            <translation>Regulator spalania stukowego</translation>
        </message>
        <message>
            <source>Temperature Module</source>
            <translation>Moduł temperatury</translation>
        </message>
        <message>
            <source>Monitoring</source>
            <translation>Monitorowanie</translation>
        </message>
        <message>
            <source>Profile</source>
            <translation>Profil</translation>
        </message>
    </context>
    <context>
        <name>CDispatcher</name>
        <message>
            <source>---</source>
            <translation>---</translation>
        </message>
        <message>
            <source>Warning Out</source>
            <translation>Wyjście ostrzeżenia</translation>
        </message>
        <message>
            <source>Error Out</source>
            <translation>Wyjście błędu</translation>
        </message>
        <message>
            <source>Load Input M1</source>
            <translation>Wejście obciążenia M1</translation>
        </message>
        <message>
            <source>Load Input M2</source>
            <translation>Wejście obciążenia M2</translation>
        </message>
        <message>
            <source>Norm Operation Enable M1</source>
            <translation>Zezwolenie na pracę normalną M1</translation>
        </message>
        <message>
            <source>Norm Operation Enable M2</source>
            <translation>Zezwolenie na pracę normalną M2</translation>
        </message>
        <message>
            <source>Actual NOx M1</source>
            <translation>NOx bieżące M1</translation>
        </message>
        <message>
            <source>Actual NOx M2</source>
            <translation>NOx bieżące M2</translation>
        </message>
        <message>
            <source>Average NOx M1</source>
            <translation>NOx średnie M1</translation>
        </message>
        <message>
            <source>Average NOx M2</source>
            <translation>NOx średnie M2</translation>
        </message>
        <message>
            <source>Operating M1</source>
            <translation>Praca M1</translation>
        </message>
        <message>
            <source>Operating M2</source>
            <translation>Praca M2</translation>
        </message>
        <message>
            <source>NOx Trend Failure M1</source>
            <translation>Błąd trendu NOx M1</translation>
        </message>
        <message>
            <source>NOx Trend Failure M2</source>
            <translation>Błąd trendu NOx M2</translation>
        </message>
        <message>
            <source>CAT Temperature Failure M1</source>
            <translation>Błąd temperatury katalizatora M1</translation>
        </message>
        <message>
            <source>CAT Temperature Failure M2</source>
            <translation>Błąd temperatury katalizatora M2</translation>
        </message>
        <message>
            <source>Norm Operation Hour M1</source>
            <translation>Godziny pracy normalnej M1</translation>
        </message>
        <message>
            <source>Norm Operation Hour M2</source>
            <translation>Godziny pracy normalnej M2</translation>
        </message>
        <message>
            <source>NOx Fail Hour M1</source>
            <translation>Godziny awarii NOx M1</translation>
        </message>
        <message>
            <source>NOx Fail Hour M2</source>
            <translation>Godziny awarii NOx M2</translation>
        </message>
        <message>
            <source>Temperature Fail Hour M1</source>
            <translation>Godziny awarii temperatury M1</translation>
        </message>
        <message>
            <source>Temperature Fail Hour M2</source>
            <translation>Godziny awarii temperatury M2</translation>
        </message>
        <message>
            <source>???</source>
            <translation>???</translation>
        </message>
    </context>
    <context>
        <name>CDisplayConfiguration</name>
        <message>
            <source>Settings for this Device</source>
            <comment>WhatsThis</comment>
            <translation>Ustawienia tego urządzenia</translation>
        </message>
        <message>
            <source>Set Language and Unit.</source>
            <comment>WhatsThis</comment>
            <translation>Ustaw język i jednostkę.</translation>
        </message>
        <message>
            <source>Language</source>
            <translation>Język</translation>
        </message>
        <message>
            <source>Temperature Unit</source>
            <translation>Jednostka temperatury</translation>
        </message>
        <message>
            <source>Screensaver settings.</source>
            <comment>WhatsThis</comment>
            <translation>Ustawienia wygaszacza ekranu.</translation>
        </message>
        <message>
            <source>Screensaver</source>
            <translation>Wygaszacz ekranu</translation>
        </message>
        <message>
            <source>Current state of the Screensaver</source>
            <comment>WhatsThis</comment>
            <translation>Bieżący stan wygaszacza ekranu</translation>
        </message>
        <message>
            <source>OFF</source>
            <translation>WYŁ.</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>Ustawienia</translation>
        </message>
        <message>
            <source>Allows important messages (Popups) to overlay the screen .</source>
            <comment>WhatsThis</comment>
            <translation>Pozwala ważnym komunikatom (wyskakującym oknom) nakładać się na ekran.</translation>
        </message>
        <message>
            <source>Popups</source>
            <translation>Okna komunikatów</translation>
        </message>
        <message>
            <source>Current state of PopUps</source>
            <comment>WhatsThis</comment>
            <translation>Bieżący stan wyskakujących okien</translation>
        </message>
        <message>
            <source>Activate or deactivate PopUps on alerts, warnings or errors.</source>
            <comment>WhatsThis</comment>
            <translation>Włącz lub wyłącz wyskakujące okna przy alarmach, ostrzeżeniach lub błędach.</translation>
        </message>
        <message>
            <source>Activate</source>
            <translation>Włącz</translation>
        </message>
        <message>
            <source>Reset the configuration to the previously saved state. Note that this has no effect on time settings.</source>
            <comment>WhatsThis</comment>
            <translation>Przywróć konfigurację do ostatnio zapisanego stanu. Nie dotyczy to ustawień czasu.</translation>
        </message>
        <message>
            <source>Revert Changes</source>
            <translation>Cofnij zmiany</translation>
        </message>
        <message>
            <source>Set the time, date and zone.</source>
            <comment>WhatsThis</comment>
            <translation>Ustaw czas, datę i strefę.</translation>
        </message>
        <message>
            <source>Active time zone</source>
            <comment>WhatsThis</comment>
            <translation>Aktywna strefa czasowa</translation>
        </message>
        <message>
            <source>Time Zone</source>
            <translation>Strefa czasowa</translation>
        </message>
        <message>
            <source>Set time zone.</source>
            <comment>WhatsThis</comment>
            <translation>Ustaw strefę czasową.</translation>
        </message>
        <message>
            <source>Set</source>
            <translation>Ustaw</translation>
        </message>
        <message>
            <source>Current date and time. Format YYYY-MM-DD hh:mm</source>
            <comment>WhatsThis</comment>
            <translation>Bieżąca data i godzina. Format RRRR-MM-DD gg:mm</translation>
        </message>
        <message>
            <source>Time &amp; Date</source>
            <translation>Czas i data</translation>
        </message>
        <message>
            <source>Set time and date.</source>
            <comment>WhatsThis</comment>
            <translation>Ustaw czas i datę.</translation>
        </message>
        <message>
            <source>Save, load and print the current configuration on an attached storage medium.</source>
            <comment>WhatsThis</comment>
            <translation>Zapisz, wczytaj i drukuj bieżącą konfigurację na podłączonym nośniku.</translation>
        </message>
        <message>
            <source>Configuration</source>
            <translation>Konfiguracja</translation>
        </message>
        <message>
            <source>Save the current configuration to an attached storage medium.</source>
            <comment>WhatsThis</comment>
            <translation>Zapisz bieżącą konfigurację na podłączonym nośniku.</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>Zapisz</translation>
        </message>
        <message>
            <source>Load selected configuration files from an attached storage medium.</source>
            <comment>WhatsThis</comment>
            <translation>Wczytaj wybrane pliki konfiguracji z podłączonego nośnika.</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>Wczytaj</translation>
        </message>
        <message>
            <source>Print the current configuration on a attached storage medium as a PDF file.</source>
            <comment>WhatsThis</comment>
            <translation>Drukuj bieżącą konfigurację jako plik PDF na podłączony nośnik.</translation>
        </message>
        <message>
            <source>PDF File</source>
            <translation>Plik PDF</translation>
        </message>
        <message>
            <source>Print service informations to a PDF on a storage device.</source>
            <comment>WhatsThis</comment>
            <translation>Drukuj informacje serwisowe do pliku PDF na nośniku.</translation>
        </message>
        <message>
            <source>Service</source>
            <translation>Serwis</translation>
        </message>
        <message>
            <source>Userdata Reset</source>
            <translation>Reset danych użytkownika</translation>
        </message>
        <message>
            <source>User Data Reset</source>
            <translation>Reset danych użytkownika</translation>
        </message>
        <message>
            <source>Reboot of the display.</source>
            <comment>WhatsThis</comment>
            <translation>Ponowne uruchomienie wyświetlacza.</translation>
        </message>
        <message>
            <source>Reboot</source>
            <translation>Restart</translation>
        </message>
    </context>
    <context>
        <name>CFileBackup</name>
        <message>
            <source>Select destination directory</source>
            <translation>Wybierz katalog docelowy</translation>
        </message>
    </context>
    <context>
        <name>CFileBrowseDialog</name>
        <message>
            <source>File Name</source>
            <translation>Nazwa pliku</translation>
        </message>
        <message>
            <source>Enter</source>
            <comment>Enter</comment>
            <translation>Zatwierdź</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
        <message>
            <source>USB-Stick</source>
            <translation>Pamięć USB</translation>
        </message>
        <message>
            <source>SD-Card</source>
            <translation>Karta SD</translation>
        </message>
        <message>
            <source>New Dir</source>
            <translation>Nowy katalog</translation>
        </message>
        <message>
            <source>File Type</source>
            <translation>Typ pliku</translation>
        </message>
        <message>
            <source>No root directory selected!</source>
            <translation>Nie wybrano katalogu głównego!</translation>
        </message>
        <message>
            <source>Error creating directory!</source>
            <translation>Błąd podczas tworzenia katalogu!</translation>
        </message>
    </context>
    <context>
        <name>CFiringAnglePopup</name>
        <message>
            <source>Firing Angle Representation</source>
            <translation>Sposób przedstawienia kąta zapłonu</translation>
        </message>
        <message>
            <source>Absolute</source>
            <translation>Bezwzględnie</translation>
        </message>
        <message>
            <source>Relative</source>
            <translation>Względnie</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Zamknij</translation>
        </message>
    </context>
    <context>
        <name>CKeyboard</name>
        <message>
            <source>Virtual Keyboard</source>
            <translation>Klawiatura ekranowa</translation>
        </message>
        <message>
            <source>1</source>
            <translation>1</translation>
        </message>
        <message>
            <source>2</source>
            <translation>2</translation>
        </message>
        <message>
            <source>3</source>
            <translation>3</translation>
        </message>
        <message>
            <source>4</source>
            <translation>4</translation>
        </message>
        <message>
            <source>5</source>
            <translation>5</translation>
        </message>
        <message>
            <source>6</source>
            <translation>6</translation>
        </message>
        <message>
            <source>7</source>
            <translation>7</translation>
        </message>
        <message>
            <source>8</source>
            <translation>8</translation>
        </message>
        <message>
            <source>9</source>
            <translation>9</translation>
        </message>
        <message>
            <source>0</source>
            <translation>0</translation>
        </message>
        <message>
            <source>q</source>
            <translation>q</translation>
        </message>
        <message>
            <source>w</source>
            <translation>w</translation>
        </message>
        <message>
            <source>e</source>
            <translation>e</translation>
        </message>
        <message>
            <source>r</source>
            <translation>r</translation>
        </message>
        <message>
            <source>t</source>
            <translation>t</translation>
        </message>
        <message>
            <source>y</source>
            <translation>y</translation>
        </message>
        <message>
            <source>u</source>
            <translation>u</translation>
        </message>
        <message>
            <source>i</source>
            <translation>i</translation>
        </message>
        <message>
            <source>o</source>
            <translation>o</translation>
        </message>
        <message>
            <source>p</source>
            <translation>p</translation>
        </message>
        <message>
            <source>a</source>
            <translation>a</translation>
        </message>
        <message>
            <source>s</source>
            <translation>s</translation>
        </message>
        <message>
            <source>d</source>
            <translation>d</translation>
        </message>
        <message>
            <source>f</source>
            <translation>f</translation>
        </message>
        <message>
            <source>g</source>
            <translation>g</translation>
        </message>
        <message>
            <source>h</source>
            <translation>h</translation>
        </message>
        <message>
            <source>j</source>
            <translation>j</translation>
        </message>
        <message>
            <source>k</source>
            <translation>k</translation>
        </message>
        <message>
            <source>l</source>
            <translation>l</translation>
        </message>
        <message>
            <source>-</source>
            <translation>-</translation>
        </message>
        <message>
            <source>z</source>
            <translation>z</translation>
        </message>
        <message>
            <source>x</source>
            <translation>x</translation>
        </message>
        <message>
            <source>c</source>
            <translation>c</translation>
        </message>
        <message>
            <source>v</source>
            <translation>v</translation>
        </message>
        <message>
            <source>b</source>
            <translation>b</translation>
        </message>
        <message>
            <source>n</source>
            <translation>n</translation>
        </message>
        <message>
            <source>m</source>
            <translation>m</translation>
        </message>
        <message>
            <source>[</source>
            <translation>[</translation>
        </message>
        <message>
            <source>]</source>
            <translation>]</translation>
        </message>
        <message>
            <source>,</source>
            <translation>,</translation>
        </message>
        <message>
            <source>Caps Lock</source>
            <translation>Caps Lock</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
    </context>
    <context>
        <name>CKeypad20</name>
        <message>
            <source>not set</source>
            <translation>nie ustawiono</translation>
        </message>
        <message>
            <source>Clear All</source>
            <translation>Wyczyść wszystko</translation>
        </message>
        <message>
            <source>Backspace</source>
            <translation>Cofnij</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Set sensor order</source>
            <translation>Ustaw kolejność czujników</translation>
        </message>
    </context>
    <context>
        <name>CMessageBox</name>
        <message>
            <source>Information</source>
            <translation>Informacja</translation>
        </message>
        <message>
            <source>Notification</source>
            <translation>Powiadomienie</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>Ostrzeżenie</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Błąd</translation>
        </message>
        <message>
            <source>Do you want to continue?</source>
            <translation>Czy chcesz kontynuować?</translation>
        </message>
        <message>
            <source>Question</source>
            <translation>Pytanie</translation>
        </message>
        <message>
            <source>Do you really want to continue?</source>
            <translation>Czy na pewno chcesz kontynuować?</translation>
        </message>
        <message>
            <source>Confirmation</source>
            <translation>Potwierdzenie</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>Tak</translation>
        </message>
        <message>
            <source>No</source>
            <translation>Nie</translation>
        </message>
    </context>
    <context>
        <name>CMessageLogDialog</name>
        <message>
            <source>Acknowledge Alarms</source>
            <translation>Potwierdź alarmy</translation>
        </message>
        <message>
            <source>Acknowledge Operational Error</source>
            <translation>Potwierdź błąd eksploatacyjny</translation>
        </message>
        <message>
            <source>Automatic Scrolling</source>
            <translation>Automatyczne przewijanie</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Zamknij</translation>
        </message>
    </context>
    <context>
        <name>CProgressWidget</name>
        <message>
            <source>Progress</source>
            <translation>Postęp</translation>
        </message>
        <message>
            <source>Reading data ...</source>
            <translation>Odczyt danych ...</translation>
        </message>
    </context>
    <context>
        <name>CRyxDiagnosics</name>
        <message>
            <source>Information about the hardware&apos;s operating temperatures</source>
            <comment>WhatsThis</comment>
            <translation>Informacje o temperaturach pracy sprzętu</translation>
        </message>
        <message>
            <source>Temperatures</source>
            <translation>Temperatury</translation>
        </message>
        <message>
            <source>Controller Board</source>
            <translation>Płyta sterownika</translation>
        </message>
        <message>
            <source>Output Board</source>
            <translation>Płyta wyjść</translation>
        </message>
        <message>
            <source>Temperature of the controller board</source>
            <comment>WhatsThis</comment>
            <translation>Temperatura płyty sterownika</translation>
        </message>
        <message>
            <source>Temperature of the output board</source>
            <comment>WhatsThis</comment>
            <translation>Temperatura płyty wyjść</translation>
        </message>
        <message>
            <source>Information about the controller board&apos;s supply voltage</source>
            <comment>WhatsThis</comment>
            <translation>Informacje o napięciu zasilania płyty sterownika</translation>
        </message>
        <message>
            <source>Voltages</source>
            <translation>Napięcia</translation>
        </message>
        <message>
            <source>Supply Voltage</source>
            <translation>Napięcie zasilania</translation>
        </message>
        <message>
            <source>Device-specific operating time:&lt;br/&gt;&lt;b&gt;Device&lt;/b&gt;: Overall operating time of the ignition controller (hours:minutes)&lt;br/&gt;&lt;b&gt;Engine&lt;/b&gt;: Operating time of the engine since the last start-up (hours)&lt;br/&gt;&lt;b&gt;Spark Plugs&lt;/b&gt; Operating time of the spark plugs (hours)&lt;br/&gt;&lt;b&gt;Engine total&lt;/b&gt;: Total operating time of engine with the ignition controller (hours).</source>
            <comment>WhatsThis</comment>
            <translation>Czas pracy według urządzenia:&lt;br/&gt;&lt;b&gt;Urządzenie&lt;/b&gt;: całkowity czas pracy sterownika zapłonu (godziny:minuty)&lt;br/&gt;&lt;b&gt;Silnik&lt;/b&gt;: czas pracy silnika od ostatniego uruchomienia (godziny)&lt;br/&gt;&lt;b&gt;Świece zapłonowe&lt;/b&gt;: czas pracy świec zapłonowych (godziny)&lt;br/&gt;&lt;b&gt;Silnik łącznie&lt;/b&gt;: całkowity czas pracy silnika ze sterownikiem zapłonu (godziny).</translation>
        </message>
        <message>
            <source>Operating Hours</source>
            <translation>Godziny pracy</translation>
        </message>
        <message>
            <source>Device</source>
            <translation>Urządzenie</translation>
        </message>
        <message>
            <source>Engine</source>
            <translation>Silnik</translation>
        </message>
        <message>
            <source>Spark Plugs</source>
            <translation>Świece zapłonowe</translation>
        </message>
        <message>
            <source>Engine Total</source>
            <translation>Silnik łącznie</translation>
        </message>
        <message>
            <source>Controller board&apos;s operating hours since last reboot</source>
            <comment>WhatsThis</comment>
            <translation>Godziny pracy płyty sterownika od ostatniego restartu</translation>
        </message>
        <message>
            <source>Engine&apos;s operating hours since last reboot</source>
            <comment>WhatsThis</comment>
            <translation>Godziny pracy silnika od ostatniego restartu</translation>
        </message>
        <message>
            <source>Operating time of the spark plugs</source>
            <comment>WhatsThis</comment>
            <translation>Czas pracy świec zapłonowych</translation>
        </message>
        <message>
            <source>Overall operating hours of the engine</source>
            <comment>WhatsThis</comment>
            <translation>Łączne godziny pracy silnika</translation>
        </message>
    </context>
    <context>
        <name>CTimeDialog</name>
        <message>
            <source>Time Settings</source>
            <translation>Ustawienia czasu</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
    </context>
    <context>
        <name>CTraceData</name>
        <message>
            <source>Access and manage trend data.</source>
            <comment>WhatsThis</comment>
            <translation>Przeglądanie i zarządzanie zapisanymi danymi.</translation>
        </message>
        <message>
            <source>Device</source>
            <translation>Urządzenie</translation>
        </message>
        <message>
            <source>Set device type filter.</source>
            <comment>WhatsThis</comment>
            <translation>Ustaw filtr typu urządzenia.</translation>
        </message>
        <message>
            <source>Node ID</source>
            <translation>ID węzła</translation>
        </message>
        <message>
            <source>Filter for the node Id.</source>
            <comment>WhatsThis</comment>
            <translation>Filtr ID węzła.</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>Data</translation>
        </message>
        <message>
            <source>Filter and sort direction for date/time.</source>
            <comment>WhatsThis</comment>
            <translation>Filtr i kierunek sortowania daty/czasu.</translation>
        </message>
        <message>
            <source>Size</source>
            <translation>Rozmiar</translation>
        </message>
        <message>
            <source>Set filter and sort direction for file size.</source>
            <comment>WhatsThis</comment>
            <translation>Ustaw filtr i kierunek sortowania rozmiaru pliku.</translation>
        </message>
        <message>
            <source>Delete the selected folder or file.</source>
            <comment>WhatsThis</comment>
            <translation>Usuń wybrany katalog lub plik.</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Usuń</translation>
        </message>
        <message>
            <source>Delete all shown file.</source>
            <comment>WhatsThis</comment>
            <translation>Usuń wszystkie wyświetlone pliki.</translation>
        </message>
        <message>
            <source>Delete All</source>
            <translation>Wyczyść</translation>
        </message>
        <message>
            <source>Create copy the selected file or folder on a storage device.</source>
            <comment>WhatsThis</comment>
            <translation>Skopiuj wybrany plik lub katalog na nośnik danych.</translation>
        </message>
        <message>
            <source>Backup</source>
            <translation>Kopia</translation>
        </message>
        <message>
            <source>Plot data of selected file.</source>
            <comment>WhatsThis</comment>
            <translation>Pokaż wykres danych wybranego pliku.</translation>
        </message>
        <message>
            <source>Plot</source>
            <translation>Wykres</translation>
        </message>
    </context>
    <context>
        <name>CWidgetAdjustmentReset</name>
        <message>
            <source>Reset [°CRANK]</source>
            <translation>Reset [°OWK]</translation>
        </message>
        <message>
            <source>RET</source>
            <translation>PÓŹN.</translation>
        </message>
        <message>
            <source>0.5 ADV</source>
            <translation>0.5 WCZ.</translation>
        </message>
        <message>
            <source>0.1 ADV</source>
            <translation>0.1 WCZ.</translation>
        </message>
        <message>
            <source>0.1 RET</source>
            <translation>0.1 PÓŹN.</translation>
        </message>
        <message>
            <source>0.5 RET</source>
            <translation>0.5 PÓŹN.</translation>
        </message>
    </context>
    <context>
        <name>CWidgetTiming</name>
        <message>
            <source>Overview of values from which the global ignition timing is calculated.</source>
            <comment>WhatsThis</comment>
            <translation>Przegląd wartości, z których obliczany jest globalny punkt zapłonu.</translation>
        </message>
        <message>
            <source>Global Timing Calculation</source>
            <translation>Obliczanie globalnego punktu zapłonu</translation>
        </message>
        <message>
            <source>Base Timing</source>
            <translation>Bazowy punkt zapłonu</translation>
        </message>
        <message>
            <source>Potentiometer Timing</source>
            <translation>Punkt zapłonu z potencjometru</translation>
        </message>
        <message>
            <source>Analog Current Input Timing</source>
            <translation>Punkt zapłonu z wej. prądowego</translation>
        </message>
        <message>
            <source>Analog Voltage Input Timing</source>
            <translation>Punkt zapłonu z wej. napięciowego</translation>
        </message>
        <message>
            <source>Speed Curve Correction</source>
            <translation>Korekta krzywej obrotów</translation>
        </message>
        <message>
            <source>Timing Correction</source>
            <translation>Korekta punktu zapłonu</translation>
        </message>
        <message>
            <source>Global Timing Point</source>
            <translation>Globalny punkt zapłonu</translation>
        </message>
        <message>
            <source>ATDC</source>
            <translation>po GMP</translation>
        </message>
        <message>
            <source>RET</source>
            <translation>PÓŹN.</translation>
        </message>
        <message>
            <source>Overview of the adjustment of the cylinder-specific ignition timing.</source>
            <comment>WhatsThis</comment>
            <translation>Przegląd indywidualnej regulacji punktu zapłonu cylindrów.</translation>
        </message>
        <message>
            <source>Individual Timing</source>
            <translation>Indywidualny punkt zapłonu</translation>
        </message>
        <message>
            <source>Minimum</source>
            <translation>Minimum</translation>
        </message>
        <message>
            <source>Maximum</source>
            <translation>Maksimum</translation>
        </message>
        <message>
            <source>Average</source>
            <translation>Średnia</translation>
        </message>
    </context>
    <context>
        <name>CommunicationConfiguration</name>
        <message>
            <source>Change communication configuration of this device.</source>
            <comment>WhatsThis</comment>
            <translation>Zmień konfigurację komunikacji tego urządzenia.</translation>
        </message>
        <message>
            <source>Device</source>
            <translation>Urządzenie</translation>
        </message>
        <message>
            <source>Bit Rate</source>
            <translation>Szybkość transmisji</translation>
        </message>
        <message>
            <source>500 kbps</source>
            <translation>500 kb/s</translation>
        </message>
        <message>
            <source>250 kbps</source>
            <translation>250 kb/s</translation>
        </message>
        <message>
            <source>125 kbps</source>
            <translation>125 kb/s</translation>
        </message>
        <message>
            <source>100 kbps</source>
            <translation>100 kb/s</translation>
        </message>
        <message>
            <source>Apply changes.</source>
            <comment>WhatsThis</comment>
            <translation>Zastosuj zmiany.</translation>
        </message>
        <message>
            <source>Save</source>
            <translation>Zapisz</translation>
        </message>
        <message>
            <source>Reset node ID and bit rate.</source>
            <comment>WhatsThis</comment>
            <translation>Resetuj ID węzła i szybkość transmisji.</translation>
        </message>
        <message>
            <source>Reset</source>
            <translation>Resetuj</translation>
        </message>
        <message>
            <source>Change communication configuration of remote device.</source>
            <comment>WhatsThis</comment>
            <translation>Zmień konfigurację komunikacji urządzenia zdalnego.</translation>
        </message>
        <message>
            <source>LSS Commands</source>
            <translation>Polecenia LSS</translation>
        </message>
        <message>
            <source>Send commands to remote device via LSS.</source>
            <comment>WhatsThis</comment>
            <translation>Wyślij polecenia do urządzenia zdalnego przez LSS.</translation>
        </message>
        <message>
            <source>Send Command</source>
            <translation>Wyślij polecenie</translation>
        </message>
    </context>
    <context>
        <name>Counter</name>
        <message>
            <source>Off</source>
            <translation>Wył.</translation>
        </message>
        <message>
            <source>Power On</source>
            <translation>Zasilanie</translation>
        </message>
        <message>
            <source>Power Off</source>
            <translation>Wyłączenie zasilania</translation>
        </message>
        <message>
            <source>Input 1 On</source>
            <translation>Wejście 1 wł.</translation>
        </message>
        <message>
            <source>Input 1 Off</source>
            <translation>Wejście 1 wył.</translation>
        </message>
        <message>
            <source>Input 2 On</source>
            <translation>Wejście 2 wł.</translation>
        </message>
        <message>
            <source>Input 2 Off</source>
            <translation>Wejście 2 wył.</translation>
        </message>
    </context>
    <context>
        <name>NAccess::CAccessConfigurationPage</name>
        <message>
            <source>Access Control</source>
            <translation>Kontrola dostępu</translation>
        </message>
        <message>
            <source>Access Level</source>
            <translation>Poziom dostępu</translation>
        </message>
        <message>
            <source>Login</source>
            <translation>Zaloguj</translation>
        </message>
        <message>
            <source>Logout</source>
            <translation>Wyloguj</translation>
        </message>
        <message>
            <source>Change PIN</source>
            <translation>Zmień PIN</translation>
        </message>
        <message>
            <source>Set Minimum Level</source>
            <translation>Ustaw poziom minimalny</translation>
        </message>
        <message>
            <source>Master Only</source>
            <translation>Tylko Master</translation>
        </message>
        <message>
            <source>Reset all PINs</source>
            <translation>Zresetuj wszystkie kody PIN</translation>
        </message>
        <message>
            <source>Enable Control</source>
            <translation>Włącz kontrolę</translation>
        </message>
        <message>
            <source>Disable Control</source>
            <translation>Wyłącz kontrolę</translation>
        </message>
        <message>
            <source>PIN Reset with Key</source>
            <translation>Reset PIN za pomocą klucza</translation>
        </message>
        <message>
            <source>Request Key</source>
            <translation>Klucz żądania</translation>
        </message>
        <message>
            <source>PIN unchanged.</source>
            <translation>PIN bez zmian.</translation>
        </message>
        <message>
            <source>PIN was successfully changed.</source>
            <translation>PIN został pomyślnie zmieniony.</translation>
        </message>
        <message>
            <source>All PINs were successfully reset.</source>
            <translation>Wszystkie kody PIN zostały pomyślnie zresetowane.</translation>
        </message>
        <message>
            <source>To reactivate the access control, you will need the master PIN. Please note the master PIN or reset it to &apos;%1&apos;.</source>
            <translation>Do ponownego włączenia kontroli dostępu potrzebny jest PIN poziomu Master. Zanotuj PIN Master lub zresetuj go do &apos;%1&apos;.</translation>
        </message>
        <message>
            <source>Do you want to deactivate access control now?</source>
            <translation>Czy chcesz teraz wyłączyć kontrolę dostępu?</translation>
        </message>
        <message>
            <source>Deactivate Access Control</source>
            <translation>Wyłącz kontrolę dostępu</translation>
        </message>
        <message>
            <source>Find PRAK file</source>
            <translation>Znajdź plik PRAK</translation>
        </message>
        <message>
            <source>Failed to reset all PINs.</source>
            <translation>Nie udało się zresetować wszystkich kodów PIN.</translation>
        </message>
        <message>
            <source>Unset Minimum Level</source>
            <translation>Usuń poziom minimalny</translation>
        </message>
    </context>
    <context>
        <name>NAccess::CAccessLevel</name>
        <message>
            <source>Read Only</source>
            <translation>Tylko odczyt</translation>
        </message>
        <message>
            <source>Operator</source>
            <translation>Operator</translation>
        </message>
        <message>
            <source>Service</source>
            <translation>Serwis</translation>
        </message>
        <message>
            <source>Master</source>
            <translation>Master</translation>
        </message>
        <message>
            <source>Enter %1 PIN</source>
            <translation>Wprowadź PIN poziomu %1</translation>
        </message>
        <message>
            <source>Access level set to %1.</source>
            <translation>Ustawiono poziom dostępu %1.</translation>
        </message>
    </context>
    <context>
        <name>NAccess::CPRAKRequestDialog</name>
        <message>
            <source>PIN Reset Request Key (PRRK)</source>
            <translation>Klucz żądania resetu PIN (PRRK)</translation>
        </message>
        <message>
            <source>Actual PRRK</source>
            <translation>Aktualny PRRK</translation>
        </message>
        <message>
            <source>New PRRK</source>
            <translation>Nowy PRRK</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>Potwierdź</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CAnalogOutputTrace</name>
        <message>
            <source>Normalized Analog Output Recording</source>
            <translation>Zapis znormalizowanego wyjścia analogowego</translation>
        </message>
        <message>
            <source>Normalized Analog Output [%]</source>
            <translation>Znormalizowane wyjście analogowe [%]</translation>
        </message>
        <message>
            <source>Record of analog output data extracted from a database on the SD card. The chart shows the alteration of the output signal over time. This chart is static, i.e. not actualization with live data takes place.</source>
            <translation>Zapis danych wyjścia analogowego z bazy danych na karcie SD. Wykres pokazuje zmianę sygnału wyjściowego w czasie. Wykres jest statyczny, tzn. nie jest aktualizowany danymi bieżącymi.</translation>
        </message>
        <message>
            <source>Analog Output Recording
Reading the data failed!</source>
            <translation>Zapis wyjścia analogowego
Odczyt danych nie powiódł się!</translation>
        </message>
        <message>
            <source>Analog Output</source>
            <translation>Wyjście analogowe</translation>
        </message>
        <message>
            <source>Initializing Analog Output graph ...</source>
            <translation>Inicjalizacja wykresu wyjścia analogowego ...</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Wyjście</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CAnalogOutputTrend</name>
        <message>
            <source>Analog Output</source>
            <translation>Wyjście analogowe</translation>
        </message>
        <message>
            <source>Live analog output data as received from the device</source>
            <translation>Bieżące dane wyjścia analogowego odebrane z urządzenia</translation>
        </message>
        <message>
            <source>Normalized Analog Output [%]</source>
            <translation>Znormalizowane wyjście analogowe [%]</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CBrisolInfoPage</name>
        <message>
            <source>Information</source>
            <translation>Informacja</translation>
        </message>
        <message>
            <source>Device</source>
            <translation>Urządzenie</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Typ</translation>
        </message>
        <message>
            <source>Software</source>
            <translation>Oprogramowanie</translation>
        </message>
        <message>
            <source>Hardware</source>
            <translation>Sprzęt</translation>
        </message>
        <message>
            <source>Not Connected</source>
            <translation>Niepołączony</translation>
        </message>
        <message>
            <source>not available</source>
            <translation>niedostępne</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CBrisolPreferencesPage</name>
        <message>
            <source>Set</source>
            <translation>Ustaw</translation>
        </message>
        <message>
            <source>Invert Trip Signal</source>
            <translation>Odwróć sygnał wyzwolenia</translation>
        </message>
        <message>
            <source>Warning on Knocking</source>
            <translation>Ostrzeżenie przy spalaniu stukowym</translation>
        </message>
        <message>
            <source>Error on Trip</source>
            <translation>Błąd przy wyzwoleniu</translation>
        </message>
        <message>
            <source>Sensor Order</source>
            <translation>Kolejność czujników</translation>
        </message>
        <message>
            <source>not set</source>
            <translation>nie ustawiono</translation>
        </message>
        <message>
            <source>Trip Handling</source>
            <translation>Obsługa wyzwolenia</translation>
        </message>
        <message>
            <source>Binary Outputs</source>
            <translation>Wyjścia binarne</translation>
        </message>
        <message>
            <source>Preferences</source>
            <translation>Ustawienia</translation>
        </message>
        <message>
            <source>The configuration could not be saved.</source>
            <translation>Nie można zapisać konfiguracji.</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CBrisolTraceBase</name>
        <message>
            <source>Display whole chart.</source>
            <translation>Pokaż cały wykres.</translation>
        </message>
        <message>
            <source>Zoom into chart.</source>
            <translation>Powiększ wykres.</translation>
        </message>
        <message>
            <source>Zoom out from chart.</source>
            <translation>Pomniejsz wykres.</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CBrisolTrendMenu</name>
        <message>
            <source>Trends</source>
            <translation>Trendy</translation>
        </message>
        <message>
            <source>Knocking</source>
            <translation>Stukanie</translation>
        </message>
        <message>
            <source>Display current knocking intensity.</source>
            <translation>Wyświetl bieżącą intensywność spalania stukowego.</translation>
        </message>
        <message>
            <source>Analog Output</source>
            <translation>Wyj. analogowe</translation>
        </message>
        <message>
            <source>Display current analog output.</source>
            <translation>Wyświetl bieżące wyjście analogowe.</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CKnockingIntensityTrace</name>
        <message>
            <source>Knocking Intensity Recording</source>
            <translation>Zapis intensywności spalania stukowego</translation>
        </message>
        <message>
            <source>Knocking Intensity [%]</source>
            <translation>Intensywność spalania stukowego [%]</translation>
        </message>
        <message>
            <source>Record of knocking intensity data extracted from a database on the SD card.The chart shows the alteration of individual intensities, the reduction limit(yellow) and the immediate stop limit (red).This chart is static, i.e. not actualization with live data takes place.</source>
            <translation>Zapis danych intensywności spalania stukowego z bazy danych na karcie SD. Wykres pokazuje zmiany poszczególnych intensywności, granicę redukcji (żółta) i granicę natychmiastowego zatrzymania (czerwona). Wykres jest statyczny, tzn. nie jest aktualizowany danymi bieżącymi.</translation>
        </message>
        <message>
            <source>Knocking Intensity Recording
Reading the data failed!</source>
            <translation>Zapis intensywności spalania stukowego
Odczyt danych nie powiódł się!</translation>
        </message>
        <message>
            <source>Initializing Graph with Knocking Intensity ...</source>
            <translation>Inicjalizacja wykresu intensywności spalania stukowego ...</translation>
        </message>
        <message>
            <source>Cylinder %1</source>
            <translation>Cylinder %1</translation>
        </message>
        <message>
            <source>Cyl. %1</source>
            <translation>Cyl. %1</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CKnockingIntensityTrend</name>
        <message>
            <source>Knocking Intensity</source>
            <translation>Intensywność stukania</translation>
        </message>
        <message>
            <source>Reduction</source>
            <translation>Redukcja</translation>
        </message>
        <message>
            <source>Trip</source>
            <translation>Wyzwolenie</translation>
        </message>
        <message>
            <source>Live knocking intensity data as received from the device.The chart shows the alteration of individual intensities,the reduction limit (yellow) and the immediate stop limit (red).</source>
            <translation>Bieżące dane intensywności spalania stukowego odebrane z urządzenia. Wykres pokazuje zmiany poszczególnych intensywności, granicę redukcji (żółta) i granicę natychmiastowego zatrzymania (czerwona).</translation>
        </message>
        <message>
            <source>Knocking Intensity [%]</source>
            <translation>Intensywność spalania stukowego [%]</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CWidgetBrisolMainmenu</name>
        <message>
            <source>Main Menu</source>
            <translation>Menu główne</translation>
        </message>
        <message>
            <source>Overview</source>
            <translation>Przegląd</translation>
        </message>
        <message>
            <source>The most important operating data of the Brisol are summarized in this view.</source>
            <translation>W tym widoku zebrano najważniejsze dane eksploatacyjne Brisol.</translation>
        </message>
        <message>
            <source>Intensity</source>
            <translation>Intensywność</translation>
        </message>
        <message>
            <source>Open bar chart on current knocking intensity.</source>
            <translation>Otwórz wykres słupkowy bieżącej intensywności spalania stukowego.</translation>
        </message>
        <message>
            <source>Trends</source>
            <translation>Trendy</translation>
        </message>
        <message>
            <source>Open line charts on current knocking intensity.</source>
            <translation>Otwórz wykresy liniowe bieżącej intensywności spalania stukowego.</translation>
        </message>
        <message>
            <source>Preferences</source>
            <translation>Ustawienia</translation>
        </message>
        <message>
            <source>Change the settings of the Brisol.</source>
            <translation>Zmień ustawienia Brisol.</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CWidgetBrisolOverviewPage</name>
        <message>
            <source>Analog Output</source>
            <translation>Wyjście analogowe</translation>
        </message>
        <message>
            <source>The display shows the value of the signal currently present at the analog outputs. The value is displayed as a percentage of the output range (0-5 V / 4-20 mA).</source>
            <translation>Wskaźnik pokazuje wartość sygnału obecnie podawanego na wyjścia analogowe. Wartość jest wyświetlana jako procent zakresu wyjścia (0-5 V / 4-20 mA).</translation>
        </message>
        <message>
            <source>Knocking Intensity</source>
            <translation>Intensywność stukania</translation>
        </message>
        <message>
            <source>Highest measured knocking intensity in percent.</source>
            <translation>Najwyższa zmierzona intensywność spalania stukowego w procentach.</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>Stan</translation>
        </message>
        <message>
            <source>Brisol operational status.</source>
            <translation>Stan pracy Brisol.</translation>
        </message>
        <message>
            <source>Engine Knocking</source>
            <translation>Spalanie stukowe silnika</translation>
        </message>
        <message>
            <source>A yellow dispay indicates detected knocking above the reduction limit.</source>
            <translation>Żółty wskaźnik oznacza wykryte spalanie stukowe powyżej granicy redukcji.</translation>
        </message>
        <message>
            <source>Trip</source>
            <translation>Wyzwolenie</translation>
        </message>
        <message>
            <source>A red display indicates detected knocking above the immediate stop limit.</source>
            <translation>Czerwony wskaźnik oznacza wykryte spalanie stukowe powyżej granicy natychmiastowego zatrzymania.</translation>
        </message>
        <message>
            <source>Reduction</source>
            <translation>Redukcja</translation>
        </message>
        <message>
            <source>Knocking reduction via analog output is beyond its maximum value. Load reduction is actived.</source>
            <translation>Redukcja spalania stukowego przez wyjście analogowe przekracza wartość maksymalną. Redukcja obciążenia jest włączona.</translation>
        </message>
        <message>
            <source>Errors</source>
            <translation>Błędy</translation>
        </message>
        <message>
            <source>Brisol operational errors.</source>
            <translation>Błędy eksploatacyjne Brisol.</translation>
        </message>
        <message>
            <source>Low RPM</source>
            <translation>Niskie obroty</translation>
        </message>
        <message>
            <source>Display indicates a low speed, thus there is no active detonation control.</source>
            <translation>Wskaźnik pokazuje niską prędkość obrotową, więc regulacja spalania stukowego nie jest aktywna.</translation>
        </message>
        <message>
            <source>No Sync Pulse</source>
            <translation>Brak impulsu sync.</translation>
        </message>
        <message>
            <source>No timing input detected.</source>
            <translation>Nie wykryto wejścia punktu zapłonu.</translation>
        </message>
        <message>
            <source>Spurious Pulse</source>
            <translation>Impuls zakłócający</translation>
        </message>
        <message>
            <source>Timing input is flawed.</source>
            <translation>Wejście punktu zapłonu jest błędne.</translation>
        </message>
        <message>
            <source>EEPROM Fault</source>
            <translation>Błąd EEPROM</translation>
        </message>
        <message>
            <source>Configuration parameters are flawed.</source>
            <translation>Parametry konfiguracji są błędne.</translation>
        </message>
        <message>
            <source>Bad Sensors</source>
            <translation>Błąd czujników</translation>
        </message>
        <message>
            <source>At least one bad sensor is detected.</source>
            <translation>Wykryto co najmniej jeden uszkodzony czujnik.</translation>
        </message>
        <message>
            <source>Overview</source>
            <translation>Przegląd</translation>
        </message>
        <message>
            <source>Current analog output of the Brisol in %</source>
            <translation>Bieżące wyjście analogowe Brisol w %</translation>
        </message>
        <message>
            <source>Current max. knocking intensity of the engine in %</source>
            <translation>Bieżąca maks. intensywność spalania stukowego silnika w %</translation>
        </message>
        <message>
            <source>Bad sensors are:</source>
            <translation>Uszkodzone czujniki:</translation>
        </message>
    </context>
    <context>
        <name>NBrisol::CWidgetDetonation</name>
        <message>
            <source>Knocking Intensity</source>
            <translation>Intensywność stukania</translation>
        </message>
        <message>
            <source>Live knocking intensity data as received from the device. The chart shows the individual intensities split in no-knocking range (green), reduction range (yellow) and an area above the immediate stop limit (red).</source>
            <translation>Bieżące dane intensywności spalania stukowego odebrane z urządzenia. Wykres pokazuje poszczególne intensywności w podziale na zakres bez spalania stukowego (zielony), zakres redukcji (żółty) i obszar powyżej granicy natychmiastowego zatrzymania (czerwony).</translation>
        </message>
        <message>
            <source>The type of the controller could not be read.</source>
            <translation>Nie można odczytać typu sterownika.</translation>
        </message>
    </context>
    <context>
        <name>NChart::C3PartStackedChart</name>
        <message>
            <source>Cylinder</source>
            <translation>Cylinder</translation>
        </message>
        <message>
            <source>Percent</source>
            <translation>Procent</translation>
        </message>
        <message>
            <source>Critical</source>
            <translation>Krytyczny</translation>
        </message>
        <message>
            <source>Reduction</source>
            <translation>Redukcja</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>Normalny</translation>
        </message>
    </context>
    <context>
        <name>NChart::CDynamicLineChart</name>
        <message>
            <source>Time [h:m:s]</source>
            <translation>Czas [h:m:s]</translation>
        </message>
    </context>
    <context>
        <name>NChart::CLegendDummy</name>
        <message>
            <source>All</source>
            <translation>Wszystkie</translation>
        </message>
    </context>
    <context>
        <name>NChart::CLineChart</name>
        <message>
            <source>Date and Time [MM-dd hh:mm:ss]</source>
            <translation>Data i czas [MM-dd hh:mm:ss]</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CAboutDialog</name>
        <message>
            <source>Phone: %1</source>
            <translation>Telefon: %1</translation>
        </message>
        <message>
            <source>Fax: %1</source>
            <translation>Faks: %1</translation>
        </message>
        <message>
            <source>About Quillorin</source>
            <translation>O programie Quillorin</translation>
        </message>
        <message>
            <source>&lt;i&gt;This program is based in part on the work of the Qwt project (%1).&lt;/i&gt;</source>
            <translation>&lt;i&gt;Ten program częściowo opiera się na pracy projektu Qwt (%1).&lt;/i&gt;</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CAbstractNumberSubpage</name>
        <message>
            <source>No value is seleted.
Please touch one or more values or push one or more group buttons to select values.</source>
            <translation>Nie wybrano żadnej wartości.
Dotknij jednej lub kilku wartości albo naciśnij jeden lub kilka przycisków grup, aby wybrać wartości.</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CAbstractSubpage</name>
        <message>
            <source>Show next page.</source>
            <comment>WhatsThis</comment>
            <translation>Pokaż następną stronę.</translation>
        </message>
        <message>
            <source>Show previous page.</source>
            <comment>WhatsThis</comment>
            <translation>Pokaż poprzednią stronę.</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CBaseMenu</name>
        <message>
            <source>Help</source>
            <translation>Pomoc</translation>
        </message>
        <message>
            <source>Start a browser and read the user&apos;s manual of the control device.</source>
            <comment>WhatsThis</comment>
            <translation>Otwiera przeglądarkę z instrukcją obsługi urządzenia sterującego.</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CBasePage</name>
        <message>
            <source>The currently selected device is a %1.</source>
            <comment>WhatsThis</comment>
            <translation>Wybrane urządzenie to %1.</translation>
        </message>
        <message>
            <source>Connection lost</source>
            <translation>Utracono połączenie</translation>
        </message>
        <message>
            <source>The connection to the device was lost. What was open on the screen was closed; nothing was sent to the device.</source>
            <translation>Utracono połączenie z urządzeniem. To, co było otwarte na ekranie, zostało zamknięte; do urządzenia nic nie wysłano.</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CDateDialog</name>
        <message>
            <source>Select Date</source>
            <translation>Wybierz datę</translation>
        </message>
        <message>
            <source>Change to previous month.</source>
            <comment>WhatsThis</comment>
            <translation>Przejdź do poprzedniego miesiąca.</translation>
        </message>
        <message>
            <source>Change the selected month.</source>
            <comment>WhatsThis</comment>
            <translation>Zmień wybrany miesiąc.</translation>
        </message>
        <message>
            <source>Change to next month.</source>
            <comment>WhatsThis</comment>
            <translation>Przejdź do następnego miesiąca.</translation>
        </message>
        <message>
            <source>Change to previous year.</source>
            <comment>WhatsThis</comment>
            <translation>Przejdź do poprzedniego roku.</translation>
        </message>
        <message>
            <source>Shows the selected year.</source>
            <comment>WhatsThis</comment>
            <translation>Pokazuje wybrany rok.</translation>
        </message>
        <message>
            <source>Change to next year.</source>
            <comment>WhatsThis</comment>
            <translation>Przejdź do następnego roku.</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CEnumKeyboard</name>
        <message>
            <source>Selector</source>
            <translation>Wybór</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CFingerListWidget</name>
        <message>
            <source>Wipe over the list to scroll.&lt;/b&gt;Dopple click in the boundary to jumps to the respective end.&lt;/b&gt;Click and hold in the boundary will scroll slowly.&lt;/b&gt;</source>
            <comment>WhatsThis</comment>
            <translation>Przesuń palcem po liście, aby ją przewinąć.&lt;/b&gt;Podwójne kliknięcie na krawędzi przenosi na odpowiedni koniec.&lt;/b&gt;Przytrzymanie na krawędzi przewija powoli.&lt;/b&gt;</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CJsonCrcFile</name>
        <message>
            <source>empty</source>
            <translation>pusty</translation>
        </message>
        <message>
            <source>no JSON document (%1 at byte %2)</source>
            <translation>brak dokumentu JSON (%1 w bajcie %2)</translation>
        </message>
        <message>
            <source>no JSON object</source>
            <translation>brak obiektu JSON</translation>
        </message>
        <message>
            <source>checksum error</source>
            <translation>błąd sumy kontrolnej</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CKeyboard</name>
        <message>
            <source>caps lock</source>
            <translation>caps lock</translation>
        </message>
        <message>
            <source>Caps Lock</source>
            <translation>Caps Lock</translation>
        </message>
        <message>
            <source>CAPS LOCK</source>
            <translation>CAPS LOCK</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CNumKeyboard</name>
        <message>
            <source>Enter Number</source>
            <translation>Wprowadź liczbę</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Wyczyść</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CPinKeyboard</name>
        <message>
            <source>Change PIN</source>
            <translation>Zmień PIN</translation>
        </message>
        <message>
            <source>Enter new PIN</source>
            <translation>Wprowadź nowy PIN</translation>
        </message>
        <message>
            <source>Confirm new PIN</source>
            <translation>Potwierdź nowy PIN</translation>
        </message>
        <message>
            <source>Enter PIN</source>
            <translation>Wprowadź PIN</translation>
        </message>
        <message>
            <source>Wait </source>
            <translation>Czekaj </translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Wyczyść</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
    </context>
    <context>
        <name>NCommon::CSelectDialog</name>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
    </context>
    <context>
        <name>NCommon::NLog::CLogFile</name>
        <message>
            <source>Event log: a torn last line of %1 bytes was cut off; the file before is kept as %2.</source>
            <translation>Dziennik zdarzeń: ucięto przerwany ostatni wiersz (%1 bajtów); plik sprzed cięcia zachowano jako %2.</translation>
        </message>
        <message>
            <source>The event log could not be written.</source>
            <translation>Nie można zapisać dziennika zdarzeń.</translation>
        </message>
        <message>
            <source>The event log could not be read (%1); it was set aside as %2 and a new one was started.</source>
            <translation>Nie można odczytać dziennika zdarzeń (%1); odłożono go jako %2 i rozpoczęto nowy.</translation>
        </message>
        <message>
            <source>Event log set aside as %1: %2</source>
            <translation>Dziennik zdarzeń odłożony jako %1: %2</translation>
        </message>
    </context>
    <context>
        <name>NCommon::NPersistentLog::CPersistentLog</name>
        <message>
            <source>no SD card</source>
            <translation>brak karty SD</translation>
        </message>
        <message>
            <source>Log created.</source>
            <translation>Utworzono dziennik.</translation>
        </message>
        <message>
            <source>One or more log entries were possibly lost.</source>
            <translation>Jeden lub więcej wpisów dziennika mogło zostać utraconych.</translation>
        </message>
        <message>
            <source>Message too big:</source>
            <translation>Komunikat za długi:</translation>
        </message>
        <message>
            <source>the fragment could not be written</source>
            <translation>nie udało się zapisać fragmentu</translation>
        </message>
        <message>
            <source>it does not open with this panel&apos;s key, or its header is damaged</source>
            <translation>nie otwiera się kluczem tego panelu lub jego nagłówek jest uszkodzony</translation>
        </message>
        <message>
            <source>its entries are damaged</source>
            <translation>jego wpisy są uszkodzone</translation>
        </message>
        <message>
            <source>it belongs to another panel, engine or file type</source>
            <translation>należy do innego panelu, silnika lub typu pliku</translation>
        </message>
        <message>
            <source>not a log folder</source>
            <translation>to nie jest folder dziennika</translation>
        </message>
        <message>
            <source>the folder cannot be created</source>
            <translation>nie można utworzyć folderu</translation>
        </message>
        <message>
            <source>%1 cannot be used (%2) nor set aside</source>
            <translation>%1 nie może zostać użyty (%2) ani odłożony</translation>
        </message>
        <message>
            <source>%1 cannot be written (%2) nor set aside</source>
            <translation>%1 nie może zostać zapisany (%2) ani odłożony</translation>
        </message>
        <message>
            <source>the folder cannot be created: %1</source>
            <translation>nie można utworzyć folderu: %1</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NCANopen::CBrisolCommunicationHandler</name>
        <message>
            <source>Found VendorId=%1</source>
            <translation>Znaleziony identyfikator producenta=%1</translation>
        </message>
        <message>
            <source>Found ProductCode=%1</source>
            <translation>Znaleziony kod produktu=%1</translation>
        </message>
        <message>
            <source>Trip Shutdown</source>
            <translation>Wyłączenie przez wyzwolenie</translation>
        </message>
        <message>
            <source>Knocking detected</source>
            <translation>Wykryto stukanie</translation>
        </message>
        <message>
            <source>No ISU pulse</source>
            <translation>Brak impulsu ISU</translation>
        </message>
        <message>
            <source>Spurious pulse</source>
            <translation>Impuls zakłócający</translation>
        </message>
        <message>
            <source>EEPROM fault</source>
            <translation>Błąd EEPROM</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NCANopen::CCanOpenInterface</name>
        <message>
            <source>Toggle bit not alternatet</source>
            <translation>Bit przełączania nie zmienił się</translation>
        </message>
        <message>
            <source>CAN message overrun</source>
            <translation>Przepełnienie komunikatów CAN</translation>
        </message>
        <message>
            <source>CAN warning limit set</source>
            <translation>Osiągnięto próg ostrzegawczy CAN</translation>
        </message>
        <message>
            <source>CAN warning limit reset</source>
            <translation>Próg ostrzegawczy CAN zresetowany</translation>
        </message>
        <message>
            <source>CAN error passive set</source>
            <translation>CAN error passive ustawiony</translation>
        </message>
        <message>
            <source>CAN error passive reset
</source>
            <translation>CAN error passive zresetowany
</translation>
        </message>
        <message>
            <source>CAN busoff set</source>
            <translation>CAN bus off ustawiony</translation>
        </message>
        <message>
            <source>CAN busoff reset</source>
            <translation>CAN bus off zresetowany</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NCANopen::CCommonCanDevice</name>
        <message>
            <source>The SD card was removed or released.</source>
            <translation>Karta SD została wyjęta lub zwolniona.</translation>
        </message>
        <message>
            <source>COB 0x%1 allready exist!</source>
            <translation>COB 0x%1 już istnieje!</translation>
        </message>
        <message>
            <source>The recording in %1 ended with %2 lines not written.</source>
            <translation>Rejestracja w %1 zakończyła się; niezapisanych wierszy: %2.</translation>
        </message>
        <message>
            <source>%1: the recording cannot be written</source>
            <translation>%1: nie można zapisać rejestracji</translation>
        </message>
        <message>
            <source>The recording failed.</source>
            <translation>Rejestracja nie powiodła się.</translation>
        </message>
        <message>
            <source>The recording goes on in %1.</source>
            <translation>Rejestracja jest kontynuowana w %1.</translation>
        </message>
        <message>
            <source>%1 lines were dropped meanwhile.</source>
            <translation>W międzyczasie odrzucono wierszy: %1.</translation>
        </message>
        <message>
            <source>Try to activate logging was successful.</source>
            <translation>Rejestracja włączona.</translation>
        </message>
        <message>
            <source>Try to activate logging was refused.</source>
            <translation>Odmowa włączenia rejestracji.</translation>
        </message>
        <message>
            <source>Try to deactivate logging was successful.</source>
            <translation>Rejestracja wyłączona.</translation>
        </message>
        <message>
            <source>Try to deactivate logging was refused.</source>
            <translation>Odmowa wyłączenia rejestracji.</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NCANopen::CDummyDevice</name>
        <message>
            <source>Errors reset</source>
            <translation>Błędy zresetowane</translation>
        </message>
        <message>
            <source>Software error</source>
            <translation>Błąd oprogramowania</translation>
        </message>
        <message>
            <source>Hardware error</source>
            <translation>Błąd sprzętu</translation>
        </message>
        <message>
            <source>CAN overrun (objects lost)</source>
            <translation>Przepełnienie CAN (utracone obiekty)</translation>
        </message>
        <message>
            <source>CAN in error passive mode</source>
            <translation>CAN w stanie error passive</translation>
        </message>
        <message>
            <source>Life guard error or heartbeat error</source>
            <translation>Błąd life guard lub heartbeat</translation>
        </message>
        <message>
            <source>Recovered from bus off</source>
            <translation>Powrót ze stanu bus off</translation>
        </message>
        <message>
            <source>PDO not processed due to length error</source>
            <translation>PDO nieprzetworzony z powodu błędu długości</translation>
        </message>
        <message>
            <source>PDO length exceeded</source>
            <translation>Przekroczona długość PDO</translation>
        </message>
        <message>
            <source>OPERATIONAL-State is not allowed.</source>
            <translation>Stan OPERATIONAL jest niedozwolony.</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NCANopen::CNode</name>
        <message>
            <source>Device connection failed</source>
            <translation>Nie udało się połączyć z urządzeniem</translation>
        </message>
        <message>
            <source>Device Verification failed</source>
            <translation>Weryfikacja urządzenia nie powiodła się</translation>
        </message>
        <message>
            <source>Configuration-Error</source>
            <translation>Błąd konfiguracji</translation>
        </message>
        <message>
            <source>Read Config-Error</source>
            <translation>Błąd odczytu konfiguracji</translation>
        </message>
        <message>
            <source>Connection restored</source>
            <translation>Przywrócono połączenie</translation>
        </message>
        <message>
            <source>Fatal error: Device not attached</source>
            <translation>Błąd krytyczny: urządzenie nie jest podłączone</translation>
        </message>
        <message>
            <source>Connection lost</source>
            <translation>Utracono połączenie</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NCANopen::CProfile401</name>
        <message>
            <source>Function file damaged, channel functions not loaded</source>
            <translation>Plik funkcji uszkodzony, funkcje kanałów nie zostały wczytane</translation>
        </message>
        <message>
            <source>Function file could not be written</source>
            <translation>Nie można zapisać pliku funkcji</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NCANopen::CRyxCommonHandler</name>
        <message>
            <source>Sdo error: %1 (read [2FFF-1])</source>
            <translation>Błąd SDO: %1 (odczyt [2FFF-1])</translation>
        </message>
        <message>
            <source>Vendor mismatch. got %1</source>
            <translation>Niezgodny producent. Otrzymano %1</translation>
        </message>
        <message>
            <source>Class mismatch %1 %2</source>
            <translation>Niezgodna klasa %1 %2</translation>
        </message>
        <message>
            <source>RyxDeviceId mismatch. Found %1</source>
            <translation>Niezgodny identyfikator urządzenia RYX. Znaleziono %1</translation>
        </message>
        <message>
            <source>the output layout cannot be read</source>
            <translation>nie można odczytać układu wyjść</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NCANopen::CTervamicVarnotek</name>
        <message>
            <source>Input %1: 	%2
Name: 	%3
</source>
            <translation>Wejście %1: 	%2
Nazwa: 	%3
</translation>
        </message>
        <message>
            <source>%1 is damaged; the scanner keeps its own settings.</source>
            <translation>%1 jest uszkodzony; skaner zachowuje własne ustawienia.</translation>
        </message>
        <message>
            <source>%1 is damaged; the settings of channels %2 as read from it are written, the scanner keeps its own settings for the others.</source>
            <translation>%1 jest uszkodzony; zapisywane są odczytane z niego ustawienia kanałów %2, dla pozostałych skaner zachowuje własne ustawienia.</translation>
        </message>
        <message>
            <source>%1 was set aside; the scanner keeps its own settings until the set-up is saved.</source>
            <translation>%1 odłożono; skaner zachowuje własne ustawienia do zapisania konfiguracji.</translation>
        </message>
        <message>
            <source>Found Vendor=%1 Product=%2</source>
            <translation>Znaleziono: producent=%1 produkt=%2</translation>
        </message>
        <message>
            <source>Channel set-up refused (SDO abort 0x%1)</source>
            <translation>Odrzucono konfigurację kanałów (przerwanie SDO 0x%1)</translation>
        </message>
        <message>
            <source>Channel set-up failed (no answer)</source>
            <translation>Konfiguracja kanałów nie powiodła się (brak odpowiedzi)</translation>
        </message>
    </context>
    <context>
        <name>NCommunication::NLogger::CLoggerBase</name>
        <message>
            <source>%1: no SD card</source>
            <translation>%1: brak karty SD</translation>
        </message>
        <message>
            <source>%1: no free folder name</source>
            <translation>%1: brak wolnej nazwy folderu</translation>
        </message>
        <message>
            <source>write failed</source>
            <translation>zapis nie powiódł się</translation>
        </message>
        <message>
            <source>the torn end of a failed write cannot be cut off: %1</source>
            <translation>nie można odciąć urwanego końca nieudanego zapisu: %1</translation>
        </message>
        <message>
            <source>The recorded file %1 could not be trimmed: %2</source>
            <translation>Nie można skrócić pliku rejestracji %1: %2</translation>
        </message>
        <message>
            <source>%1: the folder cannot be made: %2</source>
            <translation>%1: nie można utworzyć folderu: %2</translation>
        </message>
        <message>
            <source>another SD card is in place of the recording&apos;s card</source>
            <translation>inna karta SD jest w miejscu karty zapisu</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CCleanUpUserDataDialog</name>
        <message>
            <source>Delete User Data</source>
            <translation>Usuń dane użytkownika</translation>
        </message>
        <message>
            <source>Access Pins</source>
            <translation>Kody PIN dostępu</translation>
        </message>
        <message>
            <source>Config</source>
            <translation>Konfig.</translation>
        </message>
        <message>
            <source>Logfile</source>
            <translation>Plik dziennika</translation>
        </message>
        <message>
            <source>Device Data</source>
            <translation>Dane urządzenia</translation>
        </message>
        <message>
            <source>NOx-Engine</source>
            <translation>Silnik NOx</translation>
        </message>
        <message>
            <source>Miscellaneous</source>
            <translation>Różne</translation>
        </message>
        <message>
            <source>Toggle All</source>
            <translation>Przełącz wszystkie</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CCommunicationConfigurationPage</name>
        <message>
            <source>switching to configuration mode</source>
            <translation>przełączanie w tryb konfiguracji</translation>
        </message>
        <message>
            <source>configuring the node ID</source>
            <translation>konfiguracja ID węzła</translation>
        </message>
        <message>
            <source>configuring the bit timing</source>
            <translation>konfiguracja taktowania bitów</translation>
        </message>
        <message>
            <source>storing the configuration</source>
            <translation>zapisywanie konfiguracji</translation>
        </message>
        <message>
            <source>unknown</source>
            <translation>nieznany</translation>
        </message>
        <message>
            <source>Node ID</source>
            <translation>ID węzła</translation>
        </message>
        <message>
            <source>Communication Setup</source>
            <translation>Ustawienia komunikacji</translation>
        </message>
        <message>
            <source>Invalid node ID %1 could not be set for %2.</source>
            <translation>Nie można ustawić nieprawidłowego ID węzła %1 dla %2.</translation>
        </message>
        <message>
            <source>The bit rate could not be set for %1 (error %2).</source>
            <translation>Nie można ustawić szybkości transmisji dla %1 (błąd %2).</translation>
        </message>
        <message>
            <source>The configuration could not be saved.</source>
            <translation>Nie można zapisać konfiguracji.</translation>
        </message>
        <message>
            <source>Was not able to set remote CAN via LSS. Please check the connection, make sure only one device is active, able to process LSS commands, and ready for configuration.</source>
            <translation>Nie można ustawić zdalnego CAN przez LSS. Sprawdź połączenie i upewnij się, że aktywne jest tylko jedno urządzenie, zdolne do obsługi poleceń LSS i gotowe do konfiguracji.</translation>
        </message>
        <message>
            <source>Failed step: %1 (error %2).</source>
            <translation>Nieudany krok: %1 (błąd %2).</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CDevicesConfiguration</name>
        <message>
            <source>Edit Device %1 : %2</source>
            <translation>Edytuj urządzenie %1 : %2</translation>
        </message>
        <message>
            <source>Add Device</source>
            <translation>Dodaj urządzenie</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CDevicesConfigurationPage</name>
        <message>
            <source>Device Setup</source>
            <translation>Ustawienia urządzeń</translation>
        </message>
        <message>
            <source>Select one device from the list. The configuration of the device previously selected is shown beneath. You may also add a new device here or change the selected one.</source>
            <translation>Wybierz urządzenie z listy. Poniżej pokazana jest konfiguracja wcześniej wybranego urządzenia. Możesz tu także dodać nowe urządzenie lub zmienić wybrane.</translation>
        </message>
        <message>
            <source>Class</source>
            <translation>Klasa</translation>
        </message>
        <message>
            <source>Node Id</source>
            <translation>ID węzła</translation>
        </message>
        <message>
            <source>Logging</source>
            <translation>Rejestracja</translation>
        </message>
        <message>
            <source>Edit</source>
            <translation>Edytuj</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>Dodaj</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Usuń</translation>
        </message>
        <message>
            <source>Toggles the demo/exhibition mode.</source>
            <translation>Przełącza tryb demo/wystawowy.</translation>
        </message>
        <message>
            <source>Demo</source>
            <translation>Demo</translation>
        </message>
        <message>
            <source>&lt;p&gt;Enable or disable the binary outputs of the Quillorin for genaral use.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot;font-weight:600; color:#ff0000;&quot;&gt;Caution!&lt;/span&gt; Don&apos;t use the outputs for system critical functions.&lt;/p&gt;</source>
            <translation>&lt;p&gt;Włącza lub wyłącza wyjścia binarne Quillorin do ogólnego użytku.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot;font-weight:600; color:#ff0000;&quot;&gt;Uwaga!&lt;/span&gt; Nie używaj wyjść do funkcji krytycznych dla instalacji.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>Binary Outputs</source>
            <translation>Wyjścia binarne</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>Ostrzeżenie</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Błąd</translation>
        </message>
        <message>
            <source>Test</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Brak</translation>
        </message>
        <message>
            <source>Not Available</source>
            <translation>Niedostępne</translation>
        </message>
        <message>
            <source>On</source>
            <translation>Wł.</translation>
        </message>
        <message>
            <source>Off</source>
            <translation>Wył.</translation>
        </message>
        <message>
            <source>An old configuration file has been found for this device.</source>
            <translation>Znaleziono stary plik konfiguracji dla tego urządzenia.</translation>
        </message>
        <message>
            <source>Do you want to use it?</source>
            <translation>Czy chcesz go użyć?</translation>
        </message>
        <message>
            <source>Make sure that the functionalities &apos;&lt;b&gt;Output Error&lt;/b&gt;&apos; and &apos;&lt;b&gt;Output Warning&lt;/b&gt;&apos; are set to I/O modules.</source>
            <translation>Upewnij się, że funkcje &apos;&lt;b&gt;Output Error&lt;/b&gt;&apos; i &apos;&lt;b&gt;Output Warning&lt;/b&gt;&apos; są przypisane do modułów we/wy.</translation>
        </message>
        <message>
            <source>Lock</source>
            <translation>Zablokuj</translation>
        </message>
        <message>
            <source>Unlock</source>
            <translation>Odblokuj</translation>
        </message>
        <message>
            <source>You now exit demo mode.</source>
            <translation>Wychodzisz teraz z trybu demo.</translation>
        </message>
        <message>
            <source>You are entering demo mode. This allows you to demonstrate and configure devices that are not connected.&lt;br&gt;&lt;b&gt;This is not a regular operating state!&lt;/b&gt;</source>
            <translation>Wchodzisz w tryb demo. Pozwala on pokazywać i konfigurować urządzenia, które nie są podłączone.&lt;br&gt;&lt;b&gt;To nie jest zwykły stan pracy!&lt;/b&gt;</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CDisplayConfigurationPage</name>
        <message>
            <source>Display Configuration</source>
            <translation>Konfiguracja ekranu</translation>
        </message>
        <message>
            <source>ON</source>
            <translation>WŁ.</translation>
        </message>
        <message>
            <source>OFF</source>
            <translation>WYŁ.</translation>
        </message>
        <message>
            <source>On</source>
            <translation>Wł.</translation>
        </message>
        <message>
            <source>Activate</source>
            <translation>Włącz</translation>
        </message>
        <message>
            <source>Deactivate</source>
            <translation>Wyłącz</translation>
        </message>
        <message>
            <source>Select destination directory</source>
            <translation>Wybierz katalog docelowy</translation>
        </message>
        <message>
            <source>Files saved.</source>
            <translation>Pliki zapisane.</translation>
        </message>
        <message>
            <source>Files could not be saved.</source>
            <translation>Nie można zapisać plików.</translation>
        </message>
        <message>
            <source>Select all relevant configuration files:</source>
            <translation>Wybierz wszystkie potrzebne pliki konfiguracyjne:</translation>
        </message>
        <message>
            <source>Not all files could be loaded!</source>
            <translation>Nie wszystkie pliki zostały wczytane!</translation>
        </message>
        <message>
            <source>Reports cannot be written by this version of the panel software.</source>
            <translation type="vanished">Ta wersja oprogramowania panelu nie tworzy raportów.</translation>
        </message>
        <message>
            <source>The configuration could not be saved.</source>
            <translation>Nie można zapisać konfiguracji.</translation>
        </message>
        <message>
            <source>Find PRAK file</source>
            <translation>Znajdź plik PRAK</translation>
        </message>
        <message>
            <source>PRAK authentication failed.</source>
            <translation>Uwierzytelnianie PRAK nie powiodło się.</translation>
        </message>
        <message>
            <source>&lt;font size=5 color=red&gt;&lt;b&gt; Caution !&lt;/b&gt;&lt;/font&gt; &lt;br&gt;Unsaved settings will be lost, databases will be closed. &lt;br&gt;Do you really want to continue?</source>
            <translation>&lt;font size=5 color=red&gt;&lt;b&gt; Uwaga !&lt;/b&gt;&lt;/font&gt; &lt;br&gt;Niezapisane ustawienia zostaną utracone, bazy danych zostaną zamknięte. &lt;br&gt;Czy na pewno kontynuować?</translation>
        </message>
        <message>
            <source>&lt;font size=5 color=red&gt;&lt;b&gt; Caution !&lt;/b&gt;&lt;/font&gt; &lt;br&gt;This may disable the functionality of the display&apos;s touch.&lt;br&gt;Calibrate the touch display &lt;b&gt;accurately&lt;/b&gt;!&lt;br&gt;And it will restart the application!&lt;br&gt;</source>
            <translation>&lt;font size=5 color=red&gt;&lt;b&gt; Uwaga !&lt;/b&gt;&lt;/font&gt; &lt;br&gt;Może to wyłączyć działanie dotyku wyświetlacza.&lt;br&gt;Skalibruj ekran dotykowy &lt;b&gt;dokładnie&lt;/b&gt;!&lt;br&gt;Aplikacja zostanie potem uruchomiona ponownie!&lt;br&gt;</translation>
        </message>
        <message>
            <source>All report names in this folder are taken. Please remove older reports or choose another folder.</source>
            <translation>Wszystkie nazwy raportów w tym folderze są zajęte. Usuń starsze raporty lub wybierz inny folder.</translation>
        </message>
        <message>
            <source>File saved as %1</source>
            <translation>Plik zapisano jako %1</translation>
        </message>
        <message>
            <source>The report could not be written to %1.</source>
            <translation>Nie można zapisać raportu do %1.</translation>
        </message>
        <message numerus="yes">
            <source>%n File(s) loaded.&lt;br&gt;Please &lt;b&gt;reboot&lt;/b&gt; to use loaded configurations.</source>
            <comment>plural</comment>
            <translation>
                <numerusform>Wczytano %n plik.&lt;br&gt;Proszę &lt;b&gt;uruchomić ponownie&lt;/b&gt;, aby użyć wczytanej konfiguracji.</numerusform>
                <numerusform>Wczytano %n pliki.&lt;br&gt;Proszę &lt;b&gt;uruchomić ponownie&lt;/b&gt;, aby użyć wczytanych konfiguracji.</numerusform>
                <numerusform>Wczytano %n plików.&lt;br&gt;Proszę &lt;b&gt;uruchomić ponownie&lt;/b&gt;, aby użyć wczytanych konfiguracji.</numerusform>
            </translation>
        </message>
        <message>
            <source>Not loaded: %1</source>
            <translation>Nie wczytano: %1</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CScreenSaverConfigDialog</name>
        <message>
            <source>Screensaver Settings</source>
            <translation>Ustawienia wygaszacza</translation>
        </message>
        <message>
            <source>Minutes</source>
            <translation>Minuty</translation>
        </message>
        <message>
            <source>Off</source>
            <translation>Wył.</translation>
        </message>
        <message>
            <source>Power Save</source>
            <translation>Oszczędzanie energii</translation>
        </message>
        <message>
            <source>Slide Show</source>
            <translation>Pokaz slajdów</translation>
        </message>
        <message>
            <source>Conway&apos;s Game of Life</source>
            <translation>Gra w życie Conwaya</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>Ok</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Pomoc</translation>
        </message>
        <message>
            <source>&lt;b&gt;Power Save:&lt;/b&gt;&lt;br&gt;Will switch off the display.&lt;br&gt;&lt;b&gt;Slide Show:&lt;/b&gt;&lt;br&gt;Use MemoryCard or USB-Stick.&lt;br&gt;Create directory &apos;veldantik-slides&apos; in the root.&lt;br&gt;Images: jpg&lt;br&gt;Size: 800x480&lt;br&gt;Name: 1.jpg 2.jpg ... x.jpg.</source>
            <translation>&lt;b&gt;Oszczędzanie energii:&lt;/b&gt;&lt;br&gt;Wyłącza wyświetlacz.&lt;br&gt;&lt;b&gt;Pokaz slajdów:&lt;/b&gt;&lt;br&gt;Użyj karty pamięci lub pamięci USB.&lt;br&gt;Utwórz katalog &apos;veldantik-slides&apos; w katalogu głównym.&lt;br&gt;Obrazy: jpg&lt;br&gt;Rozmiar: 800x480&lt;br&gt;Nazwy: 1.jpg 2.jpg ... x.jpg.</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CSystemConfigPdfPrinter</name>
        <message>
            <source>Language</source>
            <translation type="vanished">Język</translation>
        </message>
        <message>
            <source>Access control</source>
            <translation type="vanished">Kontrola dostępu</translation>
        </message>
        <message>
            <source>on</source>
            <translation>wł.</translation>
        </message>
        <message>
            <source>off</source>
            <translation>wył.</translation>
        </message>
        <message>
            <source>Node ID</source>
            <translation>ID węzła</translation>
        </message>
        <message>
            <source>Baud rate index</source>
            <translation type="vanished">Indeks szybkości transmisji</translation>
        </message>
        <message>
            <source>Device</source>
            <translation type="vanished">Urządzenie</translation>
        </message>
        <message>
            <source>Logging</source>
            <translation>Rejestracja</translation>
        </message>
        <message>
            <source>Configuration</source>
            <translation type="vanished">Konfiguracja</translation>
        </message>
        <message>
            <source>Service</source>
            <translation type="vanished">Serwis</translation>
        </message>
        <message>
            <source>Events</source>
            <translation type="vanished">Zdarzenia</translation>
        </message>
        <message>
            <source>Display Configuration</source>
            <translation>Konfiguracja ekranu</translation>
        </message>
        <message>
            <source>Display ID</source>
            <translation>ID wyświetlacza</translation>
        </message>
        <message>
            <source>Arrangement Number</source>
            <translation>Numer układu</translation>
        </message>
        <message>
            <source>Serial Number</source>
            <translation>Numer seryjny</translation>
        </message>
        <message>
            <source>Board Support Package</source>
            <translation>Pakiet wsparcia płyty (BSP)</translation>
        </message>
        <message>
            <source>Software Version</source>
            <translation>Wersja oprogramowania</translation>
        </message>
        <message>
            <source>Bit Rate</source>
            <translation>Szybkość transmisji</translation>
        </message>
        <message>
            <source>Miscellaneous</source>
            <translation>Różne</translation>
        </message>
        <message>
            <source>Language Code</source>
            <translation>Kod języka</translation>
        </message>
        <message>
            <source>Temperature Unit</source>
            <translation>Jednostka temperatury</translation>
        </message>
        <message>
            <source>Time Zone</source>
            <translation>Strefa czasowa</translation>
        </message>
        <message>
            <source>Power Save</source>
            <translation>Oszczędzanie energii</translation>
        </message>
        <message>
            <source>Slide Show</source>
            <translation>Pokaz slajdów</translation>
        </message>
        <message>
            <source>Screensaver</source>
            <translation>Wygaszacz ekranu</translation>
        </message>
        <message>
            <source>Screensaver Timeout [min]</source>
            <translation>Czas wygaszacza ekranu [min]</translation>
        </message>
        <message>
            <source>Popups</source>
            <translation>Okna komunikatów</translation>
        </message>
        <message>
            <source>active</source>
            <translation>aktywny</translation>
        </message>
        <message>
            <source>inactive</source>
            <translation>nieaktywny</translation>
        </message>
        <message>
            <source>Access Control</source>
            <translation>Kontrola dostępu</translation>
        </message>
        <message>
            <source>Devices</source>
            <translation>Urządzenia</translation>
        </message>
        <message>
            <source>yes</source>
            <translation>tak</translation>
        </message>
        <message>
            <source>no</source>
            <translation>nie</translation>
        </message>
        <message>
            <source>Scale min.</source>
            <translation>Skala min.</translation>
        </message>
        <message>
            <source>Scale max.</source>
            <translation>Skala maks.</translation>
        </message>
        <message>
            <source>Work Temperature Mode</source>
            <translation>Tryb temperatury roboczej</translation>
        </message>
        <message>
            <source>Work Temperature Limit</source>
            <translation>Granica temperatury roboczej</translation>
        </message>
        <message>
            <source>Temperature 1 max.</source>
            <translation>Temperatura 1 maks.</translation>
        </message>
        <message>
            <source>Temperature 1 min.</source>
            <translation>Temperatura 1 min.</translation>
        </message>
        <message>
            <source>Temperature 2 max.</source>
            <translation>Temperatura 2 maks.</translation>
        </message>
        <message>
            <source>Temperature 2 min.</source>
            <translation>Temperatura 2 min.</translation>
        </message>
        <message>
            <source>Min. Δ-Temperature</source>
            <translation>Min. Δ-temperatura</translation>
        </message>
        <message>
            <source>Max. Δ-Temperature</source>
            <translation>Maks. Δ-temperatura</translation>
        </message>
        <message>
            <source>Node %1: the device is not available.</source>
            <translation>Węzeł %1: urządzenie jest niedostępne.</translation>
        </message>
        <message>
            <source>Trip</source>
            <translation>Wyzwolenie</translation>
        </message>
        <message>
            <source>Varnotek Information (%1)</source>
            <translation>Informacje Varnotek (%1)</translation>
        </message>
        <message>
            <source>Brisol Information</source>
            <translation>Informacje Brisol</translation>
        </message>
        <message>
            <source>Number of Channels</source>
            <translation>Liczba kanałów</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Typ</translation>
        </message>
        <message>
            <source>Analog Outputs</source>
            <translation>Wyjścia analogowe</translation>
        </message>
        <message>
            <source>Mapping</source>
            <translation>Mapowanie</translation>
        </message>
        <message>
            <source>failed</source>
            <translation>błąd</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Wyjście</translation>
        </message>
        <message>
            <source>Analog Inputs</source>
            <translation>Wejścia analogowe</translation>
        </message>
        <message>
            <source>Warn</source>
            <translation>Ostrz.</translation>
        </message>
        <message>
            <source>Sensor</source>
            <translation>Czujnik</translation>
        </message>
        <message>
            <source>Average</source>
            <translation>Średnia</translation>
        </message>
        <message>
            <source>Source</source>
            <translation>Źródło</translation>
        </message>
        <message>
            <source>verified</source>
            <translation>zweryfikowany</translation>
        </message>
        <message>
            <source>Error Output</source>
            <translation>Wyjście błędu</translation>
        </message>
        <message>
            <source>Lo Limit</source>
            <translation>Dolna granica</translation>
        </message>
        <message>
            <source>Alarm Limit</source>
            <translation>Granica alarmu</translation>
        </message>
        <message>
            <source>No.</source>
            <translation>Nr</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Hour Counter</source>
            <translation>Licznik godzin</translation>
        </message>
        <message>
            <source>Tag</source>
            <translation>Oznaczenie</translation>
        </message>
        <message>
            <source>Warning Output</source>
            <translation>Wyjście ostrzeżenia</translation>
        </message>
        <message>
            <source>Alarm</source>
            <translation>Alarm</translation>
        </message>
        <message>
            <source>Hi Limit</source>
            <translation>Górna granica</translation>
        </message>
        <message>
            <source>Groups</source>
            <translation>Grupy</translation>
        </message>
        <message>
            <source>Enabled</source>
            <translation>Włączony</translation>
        </message>
        <message>
            <source>Connection</source>
            <translation>Połączenie</translation>
        </message>
        <message>
            <source>Digital Outputs</source>
            <translation>Wyjścia cyfrowe</translation>
        </message>
        <message>
            <source>KNO₂</source>
            <translation>KNO₂</translation>
        </message>
        <message>
            <source>Digital Inputs</source>
            <translation>Wejścia cyfrowe</translation>
        </message>
        <message>
            <source>Number of Groups</source>
            <translation>Liczba grup</translation>
        </message>
        <message>
            <source>NOₓ Limit</source>
            <translation>Granica NOₓ</translation>
        </message>
        <message>
            <source>connected</source>
            <translation>połączony</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>Normalny</translation>
        </message>
        <message>
            <source>Limit</source>
            <translation>Granica</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nazwa</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>Tryb</translation>
        </message>
        <message>
            <source>Function</source>
            <translation>Funkcja</translation>
        </message>
        <message>
            <source>Non</source>
            <translation>Brak</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Błąd</translation>
        </message>
        <message>
            <source>Device Name : </source>
            <translation>Nazwa urządzenia : </translation>
        </message>
        <message>
            <source>Invers</source>
            <translation>Odwrócony</translation>
        </message>
        <message>
            <source>Set</source>
            <translation>Ustaw</translation>
        </message>
        <message>
            <source>Time Limit</source>
            <translation>Granica czasu</translation>
        </message>
        <message>
            <source>NOₓ Warning</source>
            <translation>Ostrzeżenie NOₓ</translation>
        </message>
        <message>
            <source>Layout</source>
            <translation>Układ</translation>
        </message>
        <message>
            <source>Members</source>
            <translation>Członkowie</translation>
        </message>
        <message>
            <source>Time Warning</source>
            <translation>Ostrzeżenie czasu</translation>
        </message>
        <message>
            <source>Channels</source>
            <translation>Kanały</translation>
        </message>
        <message>
            <source>Mode Limit</source>
            <translation>Granica trybu</translation>
        </message>
        <message>
            <source>K</source>
            <translation>K</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CSystemConfiguration</name>
        <message>
            <source>Data logging stopped due to medium removal.</source>
            <translation>Rejestracja danych została zatrzymana z powodu usunięcia nośnika.</translation>
        </message>
        <message>
            <source>The configuration could not be saved.</source>
            <translation>Nie można zapisać konfiguracji.</translation>
        </message>
        <message>
            <source>Service</source>
            <translation>Serwis</translation>
        </message>
        <message>
            <source>Configuration</source>
            <translation>Konfiguracja</translation>
        </message>
        <message>
            <source>Started %1</source>
            <translation>Uruchomiono %1</translation>
        </message>
        <message>
            <source>Something wrong with configuration file.</source>
            <translation>Problem z plikiem konfiguracji.</translation>
        </message>
        <message>
            <source>Something wrong with CANopen. Error=%1</source>
            <translation>Problem z CANopen. Błąd=%1</translation>
        </message>
        <message>
            <source>Could not add &apos;%1&apos;. Check configuration!</source>
            <translation>Nie można dodać &apos;%1&apos;. Sprawdź konfigurację!</translation>
        </message>
        <message>
            <source>Invalid Class &apos;%1:%2&apos;</source>
            <translation>Nieprawidłowa klasa &apos;%1:%2&apos;</translation>
        </message>
        <message>
            <source>Invalid Type &apos;%1&apos;</source>
            <translation>Nieprawidłowy typ &apos;%1&apos;</translation>
        </message>
        <message>
            <source>Invalid node ID &apos;%1&apos;</source>
            <translation>Nieprawidłowe ID węzła &apos;%1&apos;</translation>
        </message>
        <message>
            <source>The maximal amount of ODB units is reached.</source>
            <translation>Osiągnięto maksymalną liczbę jednostek ODB.</translation>
        </message>
        <message>
            <source>ODB indexes are already used.</source>
            <translation>Indeksy ODB są już zajęte.</translation>
        </message>
        <message>
            <source>Unknowen Type &apos;%1&apos;</source>
            <translation>Nieznany typ &apos;%1&apos;</translation>
        </message>
        <message>
            <source>Registration failed.</source>
            <translation>Rejestracja nie powiodła się.</translation>
        </message>
        <message>
            <source>Creation failed.</source>
            <translation>Tworzenie nie powiodło się.</translation>
        </message>
        <message>
            <source>Bus Type &apos;%1&apos; is invalid.</source>
            <translation>Typ magistrali &apos;%1&apos; jest nieprawidłowy.</translation>
        </message>
        <message>
            <source>Unknowen Bus.</source>
            <translation>Nieznana magistrala.</translation>
        </message>
        <message>
            <source>Unknowen Error Nr.:%1.</source>
            <translation>Nieznany nr błędu:%1.</translation>
        </message>
        <message>
            <source>The %1 unit with node ID %2 could not be added.&lt;br/&gt;&lt;br/&gt;</source>
            <translation>Nie można dodać jednostki %1 o ID węzła %2.&lt;br/&gt;&lt;br/&gt;</translation>
        </message>
        <message>
            <source>The %1 unit could not be added.&lt;br/&gt;&lt;br/&gt;</source>
            <translation>Nie można dodać jednostki %1.&lt;br/&gt;&lt;br/&gt;</translation>
        </message>
        <message>
            <source>A problem occurred during local PDO mapping of the device with Node ID %1. Maybe it&apos;s been to close to another configured ID. Accurate behavior cannot be guaranteed.</source>
            <translation>Wystąpił problem podczas lokalnego mapowania PDO urządzenia o ID węzła %1. Być może jest zbyt blisko innego skonfigurowanego ID. Prawidłowe działanie nie jest gwarantowane.</translation>
        </message>
        <message>
            <source>Device %1 with ID %2 not found.</source>
            <translation>Nie znaleziono urządzenia %1 o ID %2.</translation>
        </message>
        <message>
            <source>Could not remove %1 with node ID %2.</source>
            <translation>Nie można usunąć %1 o ID węzła %2.</translation>
        </message>
        <message>
            <source>Please deactivate NOx %1 befor you delete it.</source>
            <translation>Proszę wyłączyć NOx %1 przed jego usunięciem.</translation>
        </message>
        <message>
            <source>Please remove NOx %1 befor you delete this Engine.</source>
            <translation>Proszę usunąć NOx %1 przed usunięciem tego silnika.</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CTestOutputPopup</name>
        <message>
            <source>Binary Output Test</source>
            <translation>Test wyjść binarnych</translation>
        </message>
        <message>
            <source>This will set the binary outputs!
Are you sure that nothing is connected unintentional?</source>
            <translation>To ustawi wyjścia binarne!
Czy na pewno nic nie jest podłączone przypadkowo?</translation>
        </message>
        <message>
            <source>toggle Warning</source>
            <translation>przełącz ostrzeżenie</translation>
        </message>
        <message>
            <source>toggle Error</source>
            <translation>przełącz błąd</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Zamknij</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CTimeConfigurationDialog</name>
        <message>
            <source>Year</source>
            <translation>Rok</translation>
        </message>
        <message>
            <source>Month</source>
            <translation>Miesiąc</translation>
        </message>
        <message>
            <source>Day</source>
            <translation>Dzień</translation>
        </message>
        <message>
            <source>Hour</source>
            <translation>Godzina</translation>
        </message>
        <message>
            <source>Minute</source>
            <translation>Minuta</translation>
        </message>
        <message>
            <source>Time/date changed from %1 to %2.</source>
            <translation>Czas/data zmienione z %1 na %2.</translation>
        </message>
        <message>
            <source>The hardware clock could not be set. The time is lost at the next start.</source>
            <translation>Nie można ustawić zegara sprzętowego. Czas zostanie utracony przy następnym uruchomieniu.</translation>
        </message>
    </context>
    <context>
        <name>NConfig::CTimeZoneDialog</name>
        <message>
            <source>Time Zone</source>
            <translation>Strefa czasowa</translation>
        </message>
        <message>
            <source>Up</source>
            <translation>W górę</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>Ok</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
        <message>
            <source>Time zone set to %1.</source>
            <translation>Strefa czasowa ustawiona na %1.</translation>
        </message>
    </context>
    <context>
        <name>NCore::CDeviceGUIHandler</name>
        <message>
            <source>No SD-Card is insert!</source>
            <translation>Nie włożono karty SD!</translation>
        </message>
    </context>
    <context>
        <name>NCore::CDevicesMenu</name>
        <message>
            <source>Start Menu</source>
            <translation>Menu startowe</translation>
        </message>
        <message>
            <source>Devices</source>
            <translation>Urządzenia</translation>
        </message>
        <message>
            <source>Display</source>
            <translation>Ekran</translation>
        </message>
        <message>
            <source>Connection</source>
            <translation>Połączenie</translation>
        </message>
        <message>
            <source>Recordings</source>
            <translation>Zapisy</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Pomoc</translation>
        </message>
        <message>
            <source>Configure known devices, add or remove them.</source>
            <comment>WhatsThis</comment>
            <translation>Konfiguruj znane urządzenia, dodawaj je lub usuwaj.</translation>
        </message>
        <message>
            <source>Setup the display.</source>
            <comment>WhatsThis</comment>
            <translation>Ustawienia wyświetlacza.</translation>
        </message>
        <message>
            <source>Setup the CAN communication.</source>
            <comment>WhatsThis</comment>
            <translation>Ustawienia komunikacji CAN.</translation>
        </message>
        <message>
            <source>Access and manage trace data:</source>
            <comment>WhatsThis</comment>
            <translation>Przeglądanie i zarządzanie zapisanymi danymi:</translation>
        </message>
        <message>
            <source>1. Read data and open charts.</source>
            <comment>WhatsThis</comment>
            <translation>1. Odczyt danych i otwieranie wykresów.</translation>
        </message>
        <message>
            <source>2. Delete the files.</source>
            <comment>WhatsThis</comment>
            <translation>2. Usuwanie plików.</translation>
        </message>
        <message>
            <source>3. Copy the files.</source>
            <comment>WhatsThis</comment>
            <translation>3. Kopiowanie plików.</translation>
        </message>
        <message>
            <source>Start a browser and read the user&apos;s manual of the %1 device.</source>
            <comment>WhatsThis</comment>
            <translation>Otwiera przeglądarkę z instrukcją obsługi urządzenia %1.</translation>
        </message>
        <message>
            <source>Day Mode</source>
            <translation>Tryb dzienny</translation>
        </message>
        <message>
            <source>Night Mode</source>
            <translation>Tryb nocny</translation>
        </message>
        <message>
            <source>Use this button to change the color of background and text to cope with difficult lighting conditions.</source>
            <comment>WhatsThis</comment>
            <translation>Ten przycisk zmienia kolory tła i tekstu, ułatwiając odczyt w trudnych warunkach oświetleniowych.</translation>
        </message>
        <message>
            <source>Show main menu of a Ignition Control device.</source>
            <comment>WhatsThis</comment>
            <translation>Pokaż menu główne sterownika zapłonu.</translation>
        </message>
        <message>
            <source>Show main menu of a Detonation Control device.</source>
            <comment>WhatsThis</comment>
            <translation>Pokaż menu główne regulatora spalania stukowego.</translation>
        </message>
        <message>
            <source>Show main menu of a Knock Detector.</source>
            <comment>WhatsThis</comment>
            <translation>Pokaż menu główne detektora spalania stukowego.</translation>
        </message>
        <message>
            <source>Show main menu of a Thermo Couple Scanner device.</source>
            <comment>WhatsThis</comment>
            <translation>Pokaż menu główne skanera termopar.</translation>
        </message>
        <message>
            <source>Shows the main menu of a CANopen 401 profile device.</source>
            <comment>WhatsThis</comment>
            <translation>Pokazuje menu główne urządzenia z profilem CANopen 401.</translation>
        </message>
        <message>
            <source>Shows the main menu of a CANopen 404 profile device.</source>
            <comment>WhatsThis</comment>
            <translation>Pokazuje menu główne urządzenia z profilem CANopen 404.</translation>
        </message>
        <message>
            <source>Shows the main menu of ZTarn device.</source>
            <comment>WhatsThis</comment>
            <translation>Pokazuje menu główne urządzenia ZTarn.</translation>
        </message>
        <message>
            <source>Shows the Operating-Hour-Counters.</source>
            <comment>WhatsThis</comment>
            <translation>Pokazuje liczniki godzin pracy.</translation>
        </message>
        <message>
            <source>Show main menu of a NOₓ Monitoring.</source>
            <comment>WhatsThis</comment>
            <translation>Pokaż menu główne monitorowania NOₓ.</translation>
        </message>
        <message>
            <source>Green</source>
            <translation>Zielony</translation>
        </message>
        <message>
            <source>The device is OK.</source>
            <translation>Urządzenie działa prawidłowo.</translation>
        </message>
        <message>
            <source>Yellow</source>
            <translation>Żółty</translation>
        </message>
        <message>
            <source>The device has a Message.</source>
            <translation>Urządzenie zgłasza komunikat.</translation>
        </message>
        <message>
            <source>Red</source>
            <translation>Czerwony</translation>
        </message>
        <message>
            <source>The device not available.</source>
            <translation>Urządzenie jest niedostępne.</translation>
        </message>
        <message>
            <source>&lt;p&gt;&lt;b&gt;No connection to this device has been established!&lt;/b&gt;&lt;/p&gt;Possible causes:&lt;br/&gt; - The device has no connection to the bus.&lt;br/&gt; - Bitrate and/or node number do not match.&lt;br/&gt; - Wrong device type selected.&lt;br/&gt;&lt;p&gt;For more information, please see the event list.&lt;/p&gt;</source>
            <translation>&lt;p&gt;&lt;b&gt;Nie nawiązano połączenia z tym urządzeniem!&lt;/b&gt;&lt;/p&gt;Możliwe przyczyny:&lt;br/&gt; - Urządzenie nie jest podłączone do magistrali.&lt;br/&gt; - Szybkość transmisji i/lub numer węzła nie są zgodne.&lt;br/&gt; - Wybrano niewłaściwy typ urządzenia.&lt;br/&gt;&lt;p&gt;Więcej informacji zawiera lista zdarzeń.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>&lt;b&gt;To open the NOₓ pages, access control must be activated!&lt;/b&gt;</source>
            <translation>&lt;b&gt;Aby otworzyć strony NOₓ, należy włączyć kontrolę dostępu!&lt;/b&gt;</translation>
        </message>
    </context>
    <context>
        <name>NCore::CDisplayInformationPage</name>
        <message>
            <source>Display Information</source>
            <translation>O wyświetlaczu</translation>
        </message>
        <message>
            <source>Information on this device.</source>
            <comment>WhatsThis</comment>
            <translation>Informacje o tym urządzeniu.</translation>
        </message>
        <message>
            <source>Display ID</source>
            <translation>ID wyświetlacza</translation>
        </message>
        <message>
            <source>VELDANTIK S/N</source>
            <translation>VELDANTIK S/N</translation>
        </message>
        <message>
            <source>-?-</source>
            <translation>-?-</translation>
        </message>
        <message>
            <source>Arrangement No.</source>
            <translation>Nr konfiguracji</translation>
        </message>
        <message>
            <source>Board Support Package</source>
            <translation>Pakiet wsparcia płyty (BSP)</translation>
        </message>
        <message>
            <source>Software</source>
            <translation>Oprogramowanie</translation>
        </message>
        <message>
            <source>&lt;p&gt;Installed Version&lt;/p&gt;&lt;p&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Revision:&lt;/b&gt;&lt;/td&gt;   &lt;td&gt;This is a version with fixes.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Debug:&lt;/b&gt;&lt;/td&gt;      &lt;td&gt;This is a debug version and should not be on any customer device.&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/p&gt;</source>
            <translation>&lt;p&gt;Zainstalowana wersja&lt;/p&gt;&lt;p&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Rewizja:&lt;/b&gt;&lt;/td&gt;   &lt;td&gt;Jest to wersja z poprawkami.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;b&gt;Debug:&lt;/b&gt;&lt;/td&gt;      &lt;td&gt;Jest to wersja testowa, która nie powinna znajdować się na żadnym urządzeniu klienta.&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/p&gt;</translation>
        </message>
        <message>
            <source>not available</source>
            <translation>niedostępne</translation>
        </message>
    </context>
    <context>
        <name>NCore::CEventLogPage</name>
        <message>
            <source>Date</source>
            <translation>Data</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Czas</translation>
        </message>
        <message>
            <source>ID</source>
            <translation>ID</translation>
        </message>
        <message>
            <source>Device</source>
            <translation>Urządzenie</translation>
        </message>
        <message>
            <source>Message</source>
            <translation>Komunikat</translation>
        </message>
        <message>
            <source>Open the filter dialog.</source>
            <translation>Otwórz okno filtra.</translation>
        </message>
        <message>
            <source>Turn automatic scrolling on and off.</source>
            <translation>Włącz lub wyłącz automatyczne przewijanie.</translation>
        </message>
        <message>
            <source>Event Log</source>
            <translation>Dziennik zdarzeń</translation>
        </message>
        <message>
            <source>Wipe over the list to scroll.&lt;br/&gt;Dopple click in the boundary to jumps to the respective end.&lt;br/&gt;Click and hold in the boundary will scroll slowly.&lt;br/&gt;&apos;=&gt;&apos; means a persistent repetition.&lt;br/&gt;&apos;-|&apos; means a finished repetition.&lt;br/&gt;</source>
            <translation>Przesuń palcem po liście, aby ją przewinąć.&lt;br/&gt;Podwójne kliknięcie na krawędzi przenosi na odpowiedni koniec.&lt;br/&gt;Przytrzymanie na krawędzi przewija powoli.&lt;br/&gt;&apos;=&gt;&apos; oznacza trwające powtarzanie.&lt;br/&gt;&apos;-|&apos; oznacza zakończone powtarzanie.&lt;br/&gt;</translation>
        </message>
    </context>
    <context>
        <name>NCore::CEventLogPopup</name>
        <message>
            <source>Event Log Settings</source>
            <translation>Ustawienia dziennika zdarzeń</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Czas</translation>
        </message>
        <message>
            <source>All</source>
            <translation>Wszystkie</translation>
        </message>
        <message>
            <source>last Hour</source>
            <translation>ostatnia 1 h</translation>
        </message>
        <message>
            <source>last 24h</source>
            <translation>ostatnie 24 h</translation>
        </message>
        <message>
            <source>last 48h</source>
            <translation>ostatnie 48 h</translation>
        </message>
        <message>
            <source>Node ID</source>
            <translation>ID węzła</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>Wyczyść</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>NCore::CSidePanel</name>
        <message>
            <source>Start</source>
            <translation>Start</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>Wstecz</translation>
        </message>
        <message>
            <source>Tooltip</source>
            <translation>Podpowiedź</translation>
        </message>
        <message>
            <source>Alert</source>
            <translation>Alarm</translation>
        </message>
        <message>
            <source>This button takes you back to the start menu, where you can set up devices and change the settings.</source>
            <comment>WhatsThis</comment>
            <translation>Ten przycisk prowadzi z powrotem do menu startowego, w którym można konfigurować urządzenia i zmieniać ustawienia.</translation>
        </message>
        <message>
            <source>Access to the previous menu.</source>
            <comment>WhatsThis</comment>
            <translation>Powrót do poprzedniego menu.</translation>
        </message>
        <message>
            <source>Use this button to get more information about items on the screen. Tab this button and then the item on which you require information.</source>
            <comment>WhatsThis</comment>
            <translation>Ten przycisk pokazuje dodatkowe informacje o elementach ekranu. Dotknij najpierw tego przycisku, a następnie elementu, o którym chcesz uzyskać informacje.</translation>
        </message>
        <message>
            <source>This button is activated if an unreceipted message is in the event log. If activated it can be used to shortcut to the event log page.</source>
            <comment>WhatsThis</comment>
            <translation>Ten przycisk jest aktywny, gdy w dzienniku zdarzeń jest niepotwierdzony komunikat. Wtedy prowadzi bezpośrednio do dziennika zdarzeń.</translation>
        </message>
        <message>
            <source>This field shows the access control status and/or login name.&lt;ul&gt;&lt;li&gt;Disabled - access control off&lt;/li&gt;&lt;li&gt;Locked - access control in read only level&lt;/li&gt;&lt;li&gt;Operator&lt;/li&gt;&lt;li&gt;Service&lt;/li&gt;&lt;li&gt;Master&lt;/li&gt;&lt;/ul&gt;</source>
            <comment>WhatsThis</comment>
            <translation>To pole pokazuje stan kontroli dostępu i/lub zalogowany poziom.&lt;ul&gt;&lt;li&gt;Wyłączona - kontrola dostępu wyłączona&lt;/li&gt;&lt;li&gt;Zablokowana - kontrola dostępu na poziomie tylko odczytu&lt;/li&gt;&lt;li&gt;Operator&lt;/li&gt;&lt;li&gt;Serwis&lt;/li&gt;&lt;li&gt;Master&lt;/li&gt;&lt;/ul&gt;</translation>
        </message>
        <message>
            <source>&lt;p&gt;This field shows the CANopen connection status:&lt;br&gt;(&lt;font color=green&gt;&lt;b&gt;connected&lt;/b&gt;&lt;/font&gt;, &lt;font color=gold&gt;&lt;b&gt; some sconnections&lt;/b&gt;&lt;/font&gt;, &lt;font color=red&gt;&lt;b&gt;all disconnected&lt;/b&gt;&lt;/font&gt;, &lt;font color=grey&gt;&lt;b&gt;No Device&lt;/b&gt;&lt;/font&gt;).&lt;/p&gt;&lt;p&gt;And the logging status:&lt;br&gt; (&lt;font color=green&gt;&lt;b&gt;logging&lt;/b&gt;&lt;/font&gt;, &lt;font color=red&gt;&lt;b&gt;failure&lt;/b&gt;&lt;/font&gt;).&lt;/p&gt;&lt;p&gt;And the current time. The event log is available through this button, as well.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;To pole pokazuje stan połączeń CANopen:&lt;br&gt;(&lt;font color=green&gt;&lt;b&gt;połączono&lt;/b&gt;&lt;/font&gt;, &lt;font color=gold&gt;&lt;b&gt; częściowo połączono&lt;/b&gt;&lt;/font&gt;, &lt;font color=red&gt;&lt;b&gt;wszystkie rozłączone&lt;/b&gt;&lt;/font&gt;, &lt;font color=grey&gt;&lt;b&gt;brak urządzenia&lt;/b&gt;&lt;/font&gt;).&lt;/p&gt;&lt;p&gt;Oraz stan rejestracji:&lt;br&gt; (&lt;font color=green&gt;&lt;b&gt;rejestracja&lt;/b&gt;&lt;/font&gt;, &lt;font color=red&gt;&lt;b&gt;błąd&lt;/b&gt;&lt;/font&gt;).&lt;/p&gt;&lt;p&gt;I aktualny czas. Za pomocą tego przycisku można też otworzyć dziennik zdarzeń.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>Disabled</source>
            <translation>Wyłączona</translation>
        </message>
        <message>
            <source>Locked</source>
            <translation>Zablokowana</translation>
        </message>
    </context>
    <context>
        <name>NCore::CRunMark</name>
        <message>
            <source>none</source>
            <translation>brak</translation>
        </message>
        <message>
            <source>The previous run did not end in order. Last records: %1.</source>
            <translation>Poprzednie uruchomienie nie zakończyło się w zwykły sposób. Ostatnie zapisy: %1.</translation>
        </message>
        <message>
            <source>event log</source>
            <translation>dziennik zdarzeń</translation>
        </message>
        <message>
            <source>NOx %1 day file</source>
            <translation>plik dzienny NOx %1</translation>
        </message>
        <message>
            <source>recording %1</source>
            <translation>zapis %1</translation>
        </message>
        <message>
            <source>logbook %1</source>
            <translation>dziennik %1</translation>
        </message>
        <message>
            <source>counter image</source>
            <translation>pamięć liczników</translation>
        </message>
    </context>
    <context>
        <name>NCore::CStartup</name>
        <message>
            <source>cannot be opened</source>
            <translation>nie można otworzyć</translation>
        </message>
        <message>
            <source>Something wrong with J1939 (%1): %2</source>
            <translation>Problem z J1939 (%1): %2</translation>
        </message>
        <message>
            <source>J1939 (%1) is back.</source>
            <translation>J1939 (%1) znów działa.</translation>
        </message>
    </context>
    <context>
        <name>NCore::CUnavailablePage</name>
        <message>
            <source>Display</source>
            <translation>Ekran</translation>
        </message>
        <message>
            <source>This function is not available.</source>
            <translation>Ta funkcja jest niedostępna.</translation>
        </message>
    </context>
    <context>
        <name>NCounter::CCounterConfigPage</name>
        <message>
            <source>Set/Reset Hour</source>
            <translation>Ustaw/zeruj godziny</translation>
        </message>
        <message>
            <source>Set/Reset Starts</source>
            <translation>Ustaw/zeruj starty</translation>
        </message>
        <message>
            <source>Counter Setup</source>
            <translation>Ustawienia licznika</translation>
        </message>
        <message>
            <source>Configuration of the operating hour counters.</source>
            <comment>WhatsThis</comment>
            <translation>Konfiguracja liczników godzin pracy.</translation>
        </message>
        <message>
            <source>List of all operating hour counters.</source>
            <comment>WhatsThis</comment>
            <translation>Lista wszystkich liczników godzin pracy.</translation>
        </message>
        <message>
            <source>Source</source>
            <translation>Źródło</translation>
        </message>
        <message>
            <source>Determines or deactivates the counter input.</source>
            <comment>WhatsThis</comment>
            <translation>Określa lub wyłącza wejście licznika.</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nazwa</translation>
        </message>
        <message>
            <source>Free counter name. Maximum 20 characters.</source>
            <comment>WhatsThis</comment>
            <translation>Dowolna nazwa licznika. Maksymalnie 20 znaków.</translation>
        </message>
        <message>
            <source>Unit</source>
            <translation>Jednostka</translation>
        </message>
        <message>
            <source>Free unit text. Maximum 12 characters. Is supplemented with&apos; Hrs. or&apos; Starts&apos;.</source>
            <comment>WhatsThis</comment>
            <translation>Dowolny tekst jednostki. Maksymalnie 12 znaków. Uzupełniany o &apos; godz.&apos; lub &apos; starty&apos;.</translation>
        </message>
        <message>
            <source>Show Starts</source>
            <translation>Pokaż starty</translation>
        </message>
        <message>
            <source>Activates the display of the start counter.</source>
            <comment>WhatsThis</comment>
            <translation>Włącza wyświetlanie licznika startów.</translation>
        </message>
        <message>
            <source>Alarm</source>
            <translation>Alarm</translation>
        </message>
        <message>
            <source>Activates limit monitoring.</source>
            <comment>WhatsThis</comment>
            <translation>Włącza nadzór wartości granicznej.</translation>
        </message>
        <message>
            <source>Limit</source>
            <translation>Granica</translation>
        </message>
        <message>
            <source>Limit value at which the reaching is displayed and an entry is made in the log file.A binary output may be set.The Range is 1 to 99999.</source>
            <comment>WhatsThis</comment>
            <translation>Wartość graniczna, po której osiągnięciu jest to wyświetlane i zapisywany jest wpis w pliku dziennika. Można ustawić wyjście binarne. Zakres wynosi od 1 do 99999.</translation>
        </message>
        <message>
            <source>Count Reverse</source>
            <translation>Liczenie wstecz</translation>
        </message>
        <message>
            <source>Makes the display count backwards to zero.</source>
            <comment>WhatsThis</comment>
            <translation>Licznik na wyświetlaczu liczy wstecz do zera.</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Wyjście</translation>
        </message>
        <message>
            <source>Determines the connected binary output.</source>
            <comment>WhatsThis</comment>
            <translation>Określa podłączone wyjście binarne.</translation>
        </message>
        <message>
            <source>Presetting of the operating hour counter. The Range is 0 to 99,999</source>
            <comment>WhatsThis</comment>
            <translation>Ustawienie wstępne licznika godzin pracy. Zakres od 0 do 99 999</translation>
        </message>
        <message>
            <source>Presetting of the start counter. The Range is 0 to 9,999</source>
            <comment>WhatsThis</comment>
            <translation>Ustawienie wstępne licznika startów. Zakres od 0 do 9 999</translation>
        </message>
        <message>
            <source>Off</source>
            <translation>Wył.</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>Ostrzeżenie</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Błąd</translation>
        </message>
        <message>
            <source>Counter %1 - %2</source>
            <translation>Licznik %1 - %2</translation>
        </message>
        <message>
            <source>Binary outputs are disabled.
See Device Setup.</source>
            <translation>Wyjścia binarne są wyłączone.
Zob. ustawienia urządzeń.</translation>
        </message>
    </context>
    <context>
        <name>NCounter::CCounterInterface</name>
        <message>
            <source>Counter %1 set to %2 hour</source>
            <translation>Licznik %1 ustawiony na %2 godz.</translation>
        </message>
        <message>
            <source>Counter %1 set to %2 starts</source>
            <translation>Licznik %1 ustawiony na %2 uruchomień</translation>
        </message>
        <message>
            <source>Reset counter %1 &apos;%2&apos;</source>
            <translation>Wyzerowano licznik %1 &apos;%2&apos;</translation>
        </message>
    </context>
    <context>
        <name>NCounter::CCounterMainPage</name>
        <message>
            <source>To operating hour counters configuration page.</source>
            <comment>WhatsThis</comment>
            <translation>Do strony konfiguracji liczników godzin pracy.</translation>
        </message>
        <message>
            <source>Hour Counters</source>
            <translation>Liczniki godzin</translation>
        </message>
        <message>
            <source>Shows the operating hour counters and there status.</source>
            <comment>WhatsThis</comment>
            <translation>Pokazuje liczniki godzin pracy i ich stan.</translation>
        </message>
        <message>
            <source> Hrs.</source>
            <translation> godz.</translation>
        </message>
        <message>
            <source>Shows the value and the status from the operating hour counter number %1.</source>
            <comment>WhatsThis</comment>
            <translation>Pokazuje wartość i stan licznika godzin pracy numer %1.</translation>
        </message>
        <message>
            <source>&lt;br&gt;The status is represented by the frame color:&lt;table text-align=&quot;left|left|left&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=gray&gt;&lt;b&gt;Gray&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;Not counting&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=green&gt;&lt;b&gt;Green&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;Counting&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=red&gt;&lt;b&gt;Red&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;Counter has exceeded the limit value&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=peru&gt;&lt;b&gt;Brown&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;The limit value has been exceeded but the input is not active&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;br&gt;Stan jest pokazany kolorem ramki:&lt;table text-align=&quot;left|left|left&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=gray&gt;&lt;b&gt;Szary&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;Nie liczy&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=green&gt;&lt;b&gt;Zielony&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;Liczy&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=red&gt;&lt;b&gt;Czerwony&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;Licznik przekroczył wartość graniczną&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=peru&gt;&lt;b&gt;Brązowy&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;Wartość graniczna została przekroczona, ale wejście nie jest aktywne&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
        </message>
        <message>
            <source>&lt;br&gt;&lt;br&gt;Pressing this field resets the counter and an alarm.</source>
            <comment>WhatsThis</comment>
            <translation>&lt;br&gt;&lt;br&gt;Naciśnięcie tego pola zeruje licznik i alarm.</translation>
        </message>
        <message>
            <source> Starts</source>
            <translation> starty</translation>
        </message>
        <message>
            <source>Do you want to reset the counter %1 ?</source>
            <translation>Czy chcesz wyzerować licznik %1 ?</translation>
        </message>
    </context>
    <context>
        <name>NCounter::CCounterTask</name>
        <message>
            <source>Counter %1</source>
            <translation>Licznik %1</translation>
        </message>
        <message>
            <source>Counter memory %1 cannot be used (%2); the counters are not stored.</source>
            <translation>Pamięć liczników %1 nie może być użyta (%2); liczniki nie są zapisywane.</translation>
        </message>
        <message>
            <source>Counter memory %1 is used again.</source>
            <translation>Pamięć liczników %1 jest ponownie używana.</translation>
        </message>
        <message>
            <source>Clock changed by %1 s; not counted as operating time</source>
            <translation>Zegar przestawiony o %1 s; nie liczone jako czas pracy</translation>
        </message>
        <message>
            <source>Init Counter memory. Cause=%1</source>
            <translation>Zainicjowano pamięć liczników. Przyczyna=%1</translation>
        </message>
        <message>
            <source>Alarm for counter %1 &apos;%2&apos; is activ</source>
            <translation>Alarm licznika %1 &apos;%2&apos; jest aktywny</translation>
        </message>
        <message>
            <source>Alarm for counter %1 &apos;%2&apos; is gone</source>
            <translation>Alarm licznika %1 &apos;%2&apos; ustąpił</translation>
        </message>
    </context>
    <context>
        <name>NCounter::CMtdDevice</name>
        <message>
            <source>Old counter image of %1 kept as %2.</source>
            <translation>Stary obraz liczników z %1 zachowano jako %2.</translation>
        </message>
        <message>
            <source>Old counter image of %1 not kept (%2).</source>
            <translation>Starego obrazu liczników z %1 nie zachowano (%2).</translation>
        </message>
        <message>
            <source>not an MTD device</source>
            <translation>to nie jest urządzenie MTD</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401AnalogInputsPage</name>
        <message>
            <source>Analog Inputs</source>
            <translation>Wejścia analogowe</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401AnalogInputsPreferencesPage</name>
        <message>
            <source>Analog Inputs</source>
            <translation>Wejścia analogowe</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401AnalogOutputsPage</name>
        <message>
            <source>Analog Outputs</source>
            <translation>Wyjścia analogowe</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401AnalogOutputsPreferencesPage</name>
        <message>
            <source>Analog Outputs</source>
            <translation>Wyjścia analogowe</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401DigitalInputsPage</name>
        <message>
            <source>Digital Inputs</source>
            <translation>Wejścia cyfrowe</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401DigitalInputsPreferencesPage</name>
        <message>
            <source>Digital Inputs</source>
            <translation>Wejścia cyfrowe</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401DigitalOutputsPage</name>
        <message>
            <source>Digital Outputs</source>
            <translation>Wyjścia cyfrowe</translation>
        </message>
        <message>
            <source>Toggle</source>
            <translation>Przełącz</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401DigitalOutputsPreferencesPage</name>
        <message>
            <source>Digital Outputs</source>
            <translation>Wyjścia cyfrowe</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401FunctionPage</name>
        <message>
            <source>Channel</source>
            <translation>Kanał</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Typ</translation>
        </message>
        <message>
            <source>Function</source>
            <translation>Funkcja</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401IoPage</name>
        <message>
            <source>Channel</source>
            <translation>Kanał</translation>
        </message>
        <message>
            <source>Value</source>
            <translation>Wartość</translation>
        </message>
        <message>
            <source>State</source>
            <translation>Stan</translation>
        </message>
        <message>
            <source>Function</source>
            <translation>Funkcja</translation>
        </message>
        <message>
            <source>Test</source>
            <translation>Test</translation>
        </message>
        <message>
            <source>Current output values of the CANopen 401/404 profile device.The test outputs are only possible for outputs without assigned function.</source>
            <comment>WhatsThis</comment>
            <translation>Bieżące wartości wyjść urządzenia z profilem CANopen 401/404. Wyjścia testowe są możliwe tylko dla wyjść bez przypisanej funkcji.</translation>
        </message>
        <message>
            <source>Test Off</source>
            <translation>Test wył.</translation>
        </message>
        <message>
            <source>raw count</source>
            <translation>wartość surowa</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401MainMenuPage</name>
        <message>
            <source>Main Menu</source>
            <translation>Menu główne</translation>
        </message>
        <message>
            <source>Device 401 Main Menu.</source>
            <translation>Menu główne urządzenia 401.</translation>
        </message>
        <message>
            <source>Digital In</source>
            <translation>Cyfr. wej.</translation>
        </message>
        <message>
            <source>Display digital input values.</source>
            <comment>WhatsThis</comment>
            <translation>Wyświetl wartości wejść cyfrowych.</translation>
        </message>
        <message>
            <source>Digital Out</source>
            <translation>Cyfr. wyj.</translation>
        </message>
        <message>
            <source>Display digital output values.</source>
            <comment>WhatsThis</comment>
            <translation>Wyświetl wartości wyjść cyfrowych.</translation>
        </message>
        <message>
            <source>Analog In</source>
            <translation>Analog. wej.</translation>
        </message>
        <message>
            <source>Display analog input values.</source>
            <comment>WhatsThis</comment>
            <translation>Wyświetl wartości wejść analogowych.</translation>
        </message>
        <message>
            <source>Analog Out</source>
            <translation>Analog. wyj.</translation>
        </message>
        <message>
            <source>Display analog output values.</source>
            <comment>WhatsThis</comment>
            <translation>Wyświetl wartości wyjść analogowych.</translation>
        </message>
        <message>
            <source>Preferences</source>
            <translation>Ustawienia</translation>
        </message>
        <message>
            <source>Go to the setting page.</source>
            <comment>WhatsThis</comment>
            <translation>Przejdź do strony ustawień.</translation>
        </message>
        <message>
            <source>Start a browser and read the user&apos;s manual.</source>
            <comment>WhatsThis</comment>
            <translation>Uruchom przeglądarkę i przeczytaj instrukcję obsługi.</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CDevice401PreferencesMenuPage</name>
        <message>
            <source>Preferences</source>
            <translation>Ustawienia</translation>
        </message>
        <message>
            <source>Device 401 Setup</source>
            <translation>Ustawienia urządzenia 401</translation>
        </message>
        <message>
            <source>Digital In</source>
            <translation>Cyfr. wej.</translation>
        </message>
        <message>
            <source>Preferences of digital inputs.</source>
            <comment>WhatsThis</comment>
            <translation>Ustawienia wejść cyfrowych.</translation>
        </message>
        <message>
            <source>Digital Out</source>
            <translation>Cyfr. wyj.</translation>
        </message>
        <message>
            <source>Preferences of digital outputs.</source>
            <comment>WhatsThis</comment>
            <translation>Ustawienia wyjść cyfrowych.</translation>
        </message>
        <message>
            <source>Analog In</source>
            <translation>Analog. wej.</translation>
        </message>
        <message>
            <source>Preferences of analog inputs.</source>
            <comment>WhatsThis</comment>
            <translation>Ustawienia wejść analogowych.</translation>
        </message>
        <message>
            <source>Analog Out</source>
            <translation>Analog. wyj.</translation>
        </message>
        <message>
            <source>Preferences of analog outputs.</source>
            <comment>WhatsThis</comment>
            <translation>Ustawienia wyjść analogowych.</translation>
        </message>
    </context>
    <context>
        <name>NDevice401::CFunctionSelection</name>
        <message>
            <source>not used</source>
            <translation>nieużywany</translation>
        </message>
    </context>
    <context>
        <name>NHelp::CHelpBrowser</name>
        <message>
            <source>Help page &apos;%1/%2&apos;  not found.</source>
            <translation>Nie znaleziono strony pomocy &apos;%1/%2&apos;.</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Start</translation>
        </message>
        <message>
            <source>Back</source>
            <translation>Wstecz</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Zamknij</translation>
        </message>
    </context>
    <context>
        <name>NLogbook::CFilterDialog</name>
        <message>
            <source>Logbook Filter</source>
            <translation>Filtr dziennika</translation>
        </message>
        <message>
            <source>Period</source>
            <translation>Okres</translation>
        </message>
        <message>
            <source>Current Messages</source>
            <translation>Bieżące komunikaty</translation>
        </message>
        <message>
            <source>No filter. The most recent entries of the logbook will be shown.</source>
            <comment>WhatsThis</comment>
            <translation>Brak filtra. Wyświetlane są najnowsze wpisy dziennika.</translation>
        </message>
        <message>
            <source>Messages Within the Period</source>
            <translation>Komunikaty w okresie</translation>
        </message>
        <message>
            <source>The logbbok entries between the two given dates will be shown.</source>
            <comment>WhatsThis</comment>
            <translation>Zostaną pokazane wpisy dziennika między dwiema podanymi datami.</translation>
        </message>
        <message>
            <source>Beginning of filter range</source>
            <comment>WhatsThis</comment>
            <translation>Początek zakresu filtra</translation>
        </message>
        <message>
            <source>End of filter range</source>
            <comment>WhatsThis</comment>
            <translation>Koniec zakresu filtra</translation>
        </message>
        <message>
            <source>From</source>
            <translation>Od</translation>
        </message>
        <message>
            <source>To</source>
            <translation>Do</translation>
        </message>
        <message>
            <source>Categories</source>
            <translation>Kategorie</translation>
        </message>
        <message>
            <source>All</source>
            <translation>Wszystkie</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Brak</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
        <message>
            <source>The date &quot;From&quot; must not be after the date &quot;To&quot;.</source>
            <translation>Data „Od” nie może być późniejsza niż data „Do”.</translation>
        </message>
        <message>
            <source>At least one category must be enabled.</source>
            <translation>Co najmniej jedna kategoria musi być włączona.</translation>
        </message>
        <message>
            <source>An error occurred while accessing the logbook. The filter cannot be validated.</source>
            <translation>Wystąpił błąd podczas dostępu do dziennika. Nie można sprawdzić filtra.</translation>
        </message>
        <message>
            <source>The selected period contains too many logbook entries. Select a shorter period.</source>
            <translation>Wybrany okres zawiera zbyt wiele wpisów dziennika. Wybierz krótszy okres.</translation>
        </message>
    </context>
    <context>
        <name>NLogbook::CLogbook</name>
        <message>
            <source>General</source>
            <translation>Ogólne</translation>
        </message>
        <message>
            <source>Config</source>
            <translation>Konfig.</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>Ostrzeżenie</translation>
        </message>
        <message>
            <source>Alarm</source>
            <translation>Alarm</translation>
        </message>
        <message>
            <source>Tampering</source>
            <translation>Manipulacja</translation>
        </message>
        <message>
            <source>Service</source>
            <translation>Serwis</translation>
        </message>
        <message>
            <source>Faults</source>
            <translation>Usterki</translation>
        </message>
        <message>
            <source>Control</source>
            <translation>Sterowanie</translation>
        </message>
        <message>
            <source>Measurement</source>
            <translation>Pomiar</translation>
        </message>
        <message>
            <source>Maintenance</source>
            <translation>Konserwacja</translation>
        </message>
    </context>
    <context>
        <name>NLogbook::CLogbookController</name>
        <message>
            <source>no SD card</source>
            <translation>brak karty SD</translation>
        </message>
        <message>
            <source>the built-in memory cannot be identified</source>
            <translation>nie można rozpoznać pamięci wbudowanej</translation>
        </message>
        <message numerus="yes">
            <source>Logbook %1: %n entries could not be written before the end (%2).</source>
            <translation>
                <numerusform>Dziennik %1: przed zakończeniem nie można było zapisać %n wpisu (%2).</numerusform>
                <numerusform>Dziennik %1: przed zakończeniem nie można było zapisać %n wpisów (%2).</numerusform>
                <numerusform>Dziennik %1: przed zakończeniem nie można było zapisać %n wpisów (%2).</numerusform>
            </translation>
        </message>
        <message>
            <source>the board serial number cannot be read</source>
            <translation>nie można odczytać numeru seryjnego płyty</translation>
        </message>
    </context>
    <context>
        <name>NLogbook::CLogbookPage</name>
        <message>
            <source>Date</source>
            <translation>Data</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Czas</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>Kategoria</translation>
        </message>
        <message>
            <source>Message</source>
            <translation>Komunikat</translation>
        </message>
        <message>
            <source>Logbook</source>
            <translation>Dziennik</translation>
        </message>
        <message>
            <source>Open the user entry dialog.</source>
            <comment>WhatsThis</comment>
            <translation>Otwórz okno wpisu użytkownika.</translation>
        </message>
        <message>
            <source>Open the filter dialog.</source>
            <comment>WhatsThis</comment>
            <translation>Otwórz okno filtra.</translation>
        </message>
        <message>
            <source>Turn automatic scrolling on or off.</source>
            <comment>WhatsThis</comment>
            <translation>Włącz lub wyłącz automatyczne przewijanie.</translation>
        </message>
        <message>
            <source>Wipe over the list to scroll.&lt;br/&gt;Double click on the boundary to jump to the respective end.&lt;br/&gt;Click and hold on the boundary will scroll slowly.&lt;br/&gt;</source>
            <comment>WhatsThis</comment>
            <translation>Przesuń palcem po liście, aby ją przewinąć.&lt;br/&gt;Dwukrotne kliknięcie przy krawędzi przenosi na odpowiedni koniec.&lt;br/&gt;Kliknięcie i przytrzymanie przy krawędzi przewija powoli.&lt;br/&gt;</translation>
        </message>
        <message>
            <source>Error on log entry %1!</source>
            <translation>Błąd we wpisie dziennika %1!</translation>
        </message>
        <message>
            <source>The logbook is not yet initialized.</source>
            <translation>Dziennik nie został jeszcze zainicjowany.</translation>
        </message>
        <message>
            <source>An error has occurred. The logbook is not available.</source>
            <translation>Wystąpił błąd. Dziennik jest niedostępny.</translation>
        </message>
        <message>
            <source>You must log in at least with OPERATOR level in order to be able to create any log entries.</source>
            <translation>Aby tworzyć wpisy w dzienniku, musisz zalogować się co najmniej na poziomie OPERATOR.</translation>
        </message>
    </context>
    <context>
        <name>NLogbook::CLogbookWorker</name>
        <message>
            <source>Logbook %1 cannot be written (%2): %3</source>
            <translation>Nie można zapisać dziennika %1 (%2): %3</translation>
        </message>
        <message>
            <source>Logbook %1: %2 cannot be used (%3); set aside as &quot;defective_...&quot;, a new fragment was started.</source>
            <translation>Dziennik %1: %2 nie może być użyty (%3); odłożono jako &quot;defective_...&quot;, rozpoczęto nowy fragment.</translation>
        </message>
        <message>
            <source>Log entries are missing: the log ends at entry %1, the panel recorded %2.</source>
            <translation>Brak wpisów dziennika: dziennik kończy się na wpisie %1, panel zapisał %2.</translation>
        </message>
        <message>
            <source>Logbook %1: the panel cannot keep its record of the log (%2): %3</source>
            <translation>Dziennik %1: panel nie może zachować swojego zapisu stanu dziennika (%2): %3</translation>
        </message>
        <message>
            <source>the file could not be written</source>
            <translation>nie można było zapisać pliku</translation>
        </message>
        <message>
            <source>its content cannot be read</source>
            <translation>jego zawartości nie można odczytać</translation>
        </message>
        <message>
            <source>Logbook %1: the panel's record of the log (%2) is damaged (%3); it is kept as &quot;.bad&quot; and starts over.</source>
            <translation>Dziennik %1: zapis stanu dziennika w panelu (%2) jest uszkodzony (%3); zachowano go jako &quot;.bad&quot; i rozpoczyna się od nowa.</translation>
        </message>
        <message>
            <source>Logbook %1: the panel's record of the log (%2) is damaged (%3) and cannot be set aside; it starts over.</source>
            <translation>Dziennik %1: zapis stanu dziennika w panelu (%2) jest uszkodzony (%3) i nie można go odłożyć; rozpoczyna się od nowa.</translation>
        </message>
        <message numerus="yes">
            <source>Logbook %1: another SD card is in place of the one the log was on; the log starts on it as at a start. %n entries that waited for the other card are lost.</source>
            <translation>
                <numerusform>Dziennik %1: inna karta SD jest w miejscu karty dziennika; dziennik zaczyna się na niej jak przy starcie. %n wpis, który czekał na drugą kartę, został utracony.</numerusform>
                <numerusform>Dziennik %1: inna karta SD jest w miejscu karty dziennika; dziennik zaczyna się na niej jak przy starcie. %n wpisy, które czekały na drugą kartę, zostały utracone.</numerusform>
                <numerusform>Dziennik %1: inna karta SD jest w miejscu karty dziennika; dziennik zaczyna się na niej jak przy starcie. %n wpisów, które czekały na drugą kartę, zostało utraconych.</numerusform>
            </translation>
        </message>
        <message>
            <source>Logbook %1: another SD card is in place of the one the log was on; the log starts on it as at a start.</source>
            <translation>Dziennik %1: inna karta SD jest w miejscu karty dziennika; dziennik zaczyna się na niej jak przy starcie.</translation>
        </message>
    </context>
    <context>
        <name>NLogbook::CUserEntryDialog</name>
        <message>
            <source>Add Entry to Logbook</source>
            <translation>Dodaj wpis do dziennika</translation>
        </message>
        <message>
            <source>Name and organization</source>
            <comment>WhatsThis</comment>
            <translation>Nazwisko i organizacja</translation>
        </message>
        <message>
            <source>Name/Organization</source>
            <translation>Nazwisko/firma</translation>
        </message>
        <message>
            <source>Select the category of the event.</source>
            <comment>WhatsThis</comment>
            <translation>Wybierz kategorię zdarzenia.</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>Kategoria</translation>
        </message>
        <message>
            <source>Select the the event.</source>
            <comment>WhatsThis</comment>
            <translation>Wybierz zdarzenie.</translation>
        </message>
        <message>
            <source>Event</source>
            <translation>Zdarzenie</translation>
        </message>
        <message>
            <source>Description, details or comments on the event.</source>
            <comment>WhatsThis</comment>
            <translation>Opis, szczegóły lub uwagi do zdarzenia.</translation>
        </message>
        <message>
            <source>Description</source>
            <translation>Opis</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
        <message>
            <source>Motor-Regelwartung durchgeführt</source>
            <translation>Przeprowadzono regularną konserwację silnika</translation>
        </message>
        <message>
            <source>Reinigung Oxidationskatalysator durchgeführt</source>
            <translation>Czyszczenie katalizatora utleniającego</translation>
        </message>
        <message>
            <source>Reinigung SCR-Katalysator durchgeführt</source>
            <translation>Czyszczenie katalizatora SCR</translation>
        </message>
        <message>
            <source>Reinigung 3-Wege-Katalysator durchgeführt</source>
            <translation>Czyszczenie katalizatora trójdrożnego</translation>
        </message>
        <message>
            <source>Fernwartung durchgeführt</source>
            <translation>Przeprowadzono zdalną konserwację</translation>
        </message>
        <message>
            <source>Reinigung Abgasanlage/Wärmetauscher durchgeführt</source>
            <translation>Czyszczenie układu wydechowego/wymiennika ciepła</translation>
        </message>
        <message>
            <source>Sonstige Wartung</source>
            <translation>Inna konserwacja</translation>
        </message>
        <message>
            <source>Oxidationskatalysator defekt</source>
            <translation>Katalizator utleniający uszkodzony</translation>
        </message>
        <message>
            <source>SCR-Katalysator defekt</source>
            <translation>Katalizator SCR uszkodzony</translation>
        </message>
        <message>
            <source>3-Wege-Katalysator defekt</source>
            <translation>Katalizator trójdrożny uszkodzony</translation>
        </message>
        <message>
            <source>NOx-Sensor defekt</source>
            <translation>Czujnik NOx uszkodzony</translation>
        </message>
        <message>
            <source>Motor/Generator/Kühlung defekt</source>
            <translation>Silnik/generator/chłodzenie uszkodzone</translation>
        </message>
        <message>
            <source>Abgastemperaturüberwachung defekt</source>
            <translation>Nadzór temperatury spalin uszkodzony</translation>
        </message>
        <message>
            <source>Motorsensorik/Hydraulik/Kühlung defekt</source>
            <translation>Czujniki silnika/hydraulika/chłodzenie uszkodzone</translation>
        </message>
        <message>
            <source>Sonstiger Defekt</source>
            <translation>Inna usterka</translation>
        </message>
        <message>
            <source>Update der Motorsteuerung durchgeführt</source>
            <translation>Przeprowadzono aktualizację sterowania silnika</translation>
        </message>
        <message>
            <source>Update Tavonix durchgeführt</source>
            <translation>Przeprowadzono aktualizację Tavonix</translation>
        </message>
        <message>
            <source>Gemischregelung angepasst</source>
            <translation>Dostosowano regulację mieszanki</translation>
        </message>
        <message>
            <source>Zündungseinstellungen angepasst</source>
            <translation>Dostosowano ustawienia zapłonu</translation>
        </message>
        <message>
            <source>Motoreinstellungen angepasst</source>
            <translation>Dostosowano ustawienia silnika</translation>
        </message>
        <message>
            <source>Neu-Inbetriebnahme der Anlage</source>
            <translation>Ponowne uruchomienie instalacji</translation>
        </message>
        <message>
            <source>Außerbetriebnahme der Anlage</source>
            <translation>Wyłączenie instalacji z eksploatacji</translation>
        </message>
        <message>
            <source>Erstinbetriebnahme NOx-Überwachung</source>
            <translation>Pierwsze uruchomienie monitorowania NOx</translation>
        </message>
        <message>
            <source>Änderung der Abgasgrenzwerte (BImSch)</source>
            <translation>Zmiana wartości granicznych spalin (BImSch)</translation>
        </message>
        <message>
            <source>Emissions-Report erstellt</source>
            <translation>Utworzono raport emisji</translation>
        </message>
        <message>
            <source>Abgasmessung BImSchG durchgeführt</source>
            <translation>Przeprowadzono pomiar spalin wg BImSchG</translation>
        </message>
        <message>
            <source>Abgas-Überprüfungsmessung durchgeführt</source>
            <translation>Przeprowadzono pomiar kontrolny spalin</translation>
        </message>
        <message>
            <source>Erstinbetriebnahme Oxidationskatalysator</source>
            <translation>Pierwsze uruchomienie katalizatora utleniającego</translation>
        </message>
        <message>
            <source>Erstinbetriebnahme SCR-Katalysator</source>
            <translation>Pierwsze uruchomienie katalizatora SCR</translation>
        </message>
        <message>
            <source>Erstinbetriebnahme 3-Wege-Katalysator</source>
            <translation>Pierwsze uruchomienie katalizatora trójdrożnego</translation>
        </message>
        <message>
            <source>Brennstoffanalyse durchgeführt</source>
            <translation>Przeprowadzono analizę paliwa</translation>
        </message>
        <message>
            <source>Sonstige Messung/Überprüfung</source>
            <translation>Inny pomiar/kontrola</translation>
        </message>
        <message>
            <source>Austausch Oxidationskatalysator inkl. Verplombung</source>
            <translation>Wymiana katalizatora utleniającego z plombowaniem</translation>
        </message>
        <message>
            <source>Austausch Oxidationskatalysator ohne Verplombung</source>
            <translation>Wymiana katalizatora utleniającego bez plombowania</translation>
        </message>
        <message>
            <source>Austausch SCR-Katalysator inkl. Verplombung</source>
            <translation>Wymiana katalizatora SCR z plombowaniem</translation>
        </message>
        <message>
            <source>Austausch SCR-Katalysator ohne Verplombung</source>
            <translation>Wymiana katalizatora SCR bez plombowania</translation>
        </message>
        <message>
            <source>Austausch 3-Wege-Katalysator inkl. Verplombung</source>
            <translation>Wymiana katalizatora trójdrożnego z plombowaniem</translation>
        </message>
        <message>
            <source>Austausch 3-Wege-Katalysator ohne Verplombung</source>
            <translation>Wymiana katalizatora trójdrożnego bez plombowania</translation>
        </message>
        <message>
            <source>Teilüberholung Motor</source>
            <translation>Częściowy remont silnika</translation>
        </message>
        <message>
            <source>Grundüberholung Motor</source>
            <translation>Remont kapitalny silnika</translation>
        </message>
        <message>
            <source>Austausch NOx-Sensor</source>
            <translation>Wymiana czujnika NOx</translation>
        </message>
        <message>
            <source>Austausch Abgas-Thermoelemente</source>
            <translation>Wymiana termopar spalin</translation>
        </message>
        <message>
            <source>Austausch MAP-Sensor</source>
            <translation>Wymiana czujnika MAP</translation>
        </message>
        <message>
            <source>You have to fill in the field Name/Organization.</source>
            <translation>Musisz wypełnić pole Nazwisko/firma.</translation>
        </message>
        <message>
            <source>You must select an event.</source>
            <translation>Musisz wybrać zdarzenie.</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CDayWrite</name>
        <message>
            <source>NOx file %1 not written: %2. Will retry.</source>
            <translation>Plik NOx %1 nie został zapisany: %2. Nastąpi ponowna próba.</translation>
        </message>
        <message>
            <source>NOx file %1 %2, cannot be set aside: %3.</source>
            <translation>Plik NOx %1 %2, nie można go odłożyć: %3.</translation>
        </message>
        <message>
            <source>NOx file %1 %2: kept as .bad, new file started.</source>
            <translation>Plik NOx %1 %2: zachowany jako .bad, rozpoczęto nowy plik.</translation>
        </message>
        <message>
            <source>NOx file %1 %2: kept as .bad, not archived.</source>
            <translation>Plik NOx %1 %2: zachowany jako .bad, nie zarchiwizowano.</translation>
        </message>
        <message numerus="yes">
            <source>%n day records lost while the day file could not be written.</source>
            <translation>
                <numerusform>Utracono %n rekord dzienny, gdy nie można było zapisać pliku dziennego.</numerusform>
                <numerusform>Utracono %n rekordy dzienne, gdy nie można było zapisać pliku dziennego.</numerusform>
                <numerusform>Utracono %n rekordów dziennych, gdy nie można było zapisać pliku dziennego.</numerusform>
            </translation>
        </message>
        <message>
            <source>NOx file %1: damaged end cut off (%2 bytes from byte %3), copy kept as %4.</source>
            <translation>Plik NOx %1: uszkodzony koniec odcięty (%2 bajtów od bajtu %3), kopia zachowana jako %4.</translation>
        </message>
        <message>
            <source>NOx file %1 %2: kept as .bad, new file started; the year's totals start again from 0.</source>
            <translation>Plik NOx %1 %2: zachowany jako .bad, rozpoczęto nowy plik; sumy roczne liczone są od nowa od 0.</translation>
        </message>
        <message>
            <source>write failed</source>
            <translation>zapis nie powiódł się</translation>
        </message>
        <message>
            <source>cut off</source>
            <translation>ucięty</translation>
        </message>
        <message>
            <source>bad header</source>
            <translation>błędny nagłówek</translation>
        </message>
        <message>
            <source>bad header or key</source>
            <translation>błędny nagłówek lub klucz</translation>
        </message>
        <message>
            <source>cannot be opened</source>
            <translation>nie można otworzyć</translation>
        </message>
        <message>
            <source>damaged at its end, no copy possible</source>
            <translation>uszkodzony na końcu, kopia niemożliwa</translation>
        </message>
        <message>
            <source>empty</source>
            <translation>pusty</translation>
        </message>
        <message>
            <source>belongs to another panel (serial %1)</source>
            <translation>należy do innego panelu (numer seryjny %1)</translation>
        </message>
        <message numerus="yes">
            <source>Another SD card (serial %1) is in place of card %2: %n day records that waited for card %2 are lost.</source>
            <translation>
                <numerusform>Inna karta SD (numer seryjny %1) jest w miejscu karty %2: %n rekord dzienny, który czekał na kartę %2, został utracony.</numerusform>
                <numerusform>Inna karta SD (numer seryjny %1) jest w miejscu karty %2: %n rekordy dzienne, które czekały na kartę %2, zostały utracone.</numerusform>
                <numerusform>Inna karta SD (numer seryjny %1) jest w miejscu karty %2: %n rekordów dziennych, które czekały na kartę %2, zostało utraconych.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>Another SD card without a readable serial number is in place of the card before, which had none either: %n day records that waited for that card are lost.</source>
            <translation>
                <numerusform>Inna karta SD bez czytelnego numeru seryjnego jest w miejscu poprzedniej karty, która również go nie miała: %n rekord dzienny, który czekał na tamtą kartę, został utracony.</numerusform>
                <numerusform>Inna karta SD bez czytelnego numeru seryjnego jest w miejscu poprzedniej karty, która również go nie miała: %n rekordy dzienne, które czekały na tamtą kartę, zostały utracone.</numerusform>
                <numerusform>Inna karta SD bez czytelnego numeru seryjnego jest w miejscu poprzedniej karty, która również go nie miała: %n rekordów dziennych, które czekały na tamtą kartę, zostało utraconych.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>Another SD card without a readable serial number is in place of card %1: %n day records that waited for card %1 are lost.</source>
            <translation>
                <numerusform>Inna karta SD bez czytelnego numeru seryjnego jest w miejscu karty %1: %n rekord dzienny, który czekał na kartę %1, został utracony.</numerusform>
                <numerusform>Inna karta SD bez czytelnego numeru seryjnego jest w miejscu karty %1: %n rekordy dzienne, które czekały na kartę %1, zostały utracone.</numerusform>
                <numerusform>Inna karta SD bez czytelnego numeru seryjnego jest w miejscu karty %1: %n rekordów dziennych, które czekały na kartę %1, zostało utraconych.</numerusform>
            </translation>
        </message>
        <message numerus="yes">
            <source>Another SD card (serial %1) is in place of a card without a readable serial number: %n day records that waited for that card are lost.</source>
            <translation>
                <numerusform>Inna karta SD (numer seryjny %1) jest w miejscu karty bez czytelnego numeru seryjnego: %n rekord dzienny, który czekał na tamtą kartę, został utracony.</numerusform>
                <numerusform>Inna karta SD (numer seryjny %1) jest w miejscu karty bez czytelnego numeru seryjnego: %n rekordy dzienne, które czekały na tamtą kartę, zostały utracone.</numerusform>
                <numerusform>Inna karta SD (numer seryjny %1) jest w miejscu karty bez czytelnego numeru seryjnego: %n rekordów dziennych, które czekały na tamtą kartę, zostało utraconych.</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>NNOX::CIdentVerification</name>
        <message>
            <source>File %1 not saved; will retry.</source>
            <translation>Plik %1 nie został zapisany; nastąpi ponowna próba.</translation>
        </message>
        <message>
            <source>checksum error</source>
            <translation>błąd sumy kontrolnej</translation>
        </message>
        <message>
            <source>cannot be read</source>
            <translation>nie można odczytać</translation>
        </message>
        <message>
            <source>version %1</source>
            <translation>wersja %1</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNOxConfigPage</name>
        <message>
            <source>NOₓ Setup</source>
            <translation>Ustawienia NOₓ</translation>
        </message>
        <message>
            <source>Configuration of the NOₓ Monitoring</source>
            <comment>WhatsThis</comment>
            <translation>Konfiguracja monitorowania NOₓ</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>Tryb</translation>
        </message>
        <message>
            <source>Select norm operation detection.</source>
            <comment>WhatsThis</comment>
            <translation>Wybierz wykrywanie pracy normalnej.</translation>
        </message>
        <message>
            <source>Scaling Min.</source>
            <translation>Skalowanie min.</translation>
        </message>
        <message>
            <source>Value of the physical value at 0% input.</source>
            <comment>WhatsThis</comment>
            <translation>Wartość wielkości fizycznej przy 0% wejścia.</translation>
        </message>
        <message>
            <source>Scaling Max.</source>
            <translation>Skalowanie maks.</translation>
        </message>
        <message>
            <source>Value of the physical value at 100% input.</source>
            <comment>WhatsThis</comment>
            <translation>Wartość wielkości fizycznej przy 100% wejścia.</translation>
        </message>
        <message>
            <source>Work Temp. Mode</source>
            <translation>Tryb temp. roboczej</translation>
        </message>
        <message>
            <source>Work Temperature Mode.</source>
            <comment>WhatsThis</comment>
            <translation>Tryb temperatury roboczej.</translation>
        </message>
        <message>
            <source>°C</source>
            <translation>°C</translation>
        </message>
        <message>
            <source>Work Temp. Limit</source>
            <translation>Granica temp. roboczej</translation>
        </message>
        <message>
            <source>Work Temperature Limit.</source>
            <comment>WhatsThis</comment>
            <translation>Granica temperatury roboczej.</translation>
        </message>
        <message>
            <source>mg/Nm³</source>
            <translation>mg/Nm³</translation>
        </message>
        <message>
            <source>Level Limit</source>
            <translation>Granica stężenia</translation>
        </message>
        <message>
            <source>If this NOₓ concentration is exceeded, the fault case is assumed. The value is related to the standard volume.</source>
            <comment>WhatsThis</comment>
            <translation>Po przekroczeniu tego stężenia NOₓ przyjmuje się stan awarii. Wartość odnosi się do objętości normalnej.</translation>
        </message>
        <message>
            <source>Level Warning</source>
            <translation>Próg ostrzeżenia</translation>
        </message>
        <message>
            <source>This NOₓ concentration is only used for warning purposes. The value is related to the standard volume.</source>
            <comment>WhatsThis</comment>
            <translation>To stężenie NOₓ służy tylko do ostrzegania. Wartość odnosi się do objętości normalnej.</translation>
        </message>
        <message>
            <source>h</source>
            <translation>h</translation>
        </message>
        <message>
            <source>Time Limit</source>
            <translation>Granica czasu</translation>
        </message>
        <message>
            <source>If this time is exceeded, the error case is assumed.</source>
            <comment>WhatsThis</comment>
            <translation>Po przekroczeniu tego czasu przyjmuje się stan awarii.</translation>
        </message>
        <message>
            <source>Time Warning</source>
            <translation>Ostrzeżenie czasu</translation>
        </message>
        <message>
            <source>If this time is exceeded, a warning is generated.</source>
            <comment>WhatsThis</comment>
            <translation>Po przekroczeniu tego czasu generowane jest ostrzeżenie.</translation>
        </message>
        <message>
            <source>K</source>
            <translation>K</translation>
        </message>
        <message>
            <source>NO₂ to NOₓ ratio of the exhaust gas. See: VDMA 6299 5.6.3.2.</source>
            <comment>WhatsThis</comment>
            <translation>Stosunek NO₂ do NOₓ w spalinach. Zob.: VDMA 6299 5.6.3.2.</translation>
        </message>
        <message>
            <source>KNO₂</source>
            <translation>KNO₂</translation>
        </message>
        <message>
            <source>Sensor specific NO₂ correction factor. See: VDMA 6299 5.6.3.2.</source>
            <comment>WhatsThis</comment>
            <translation>Współczynnik korekcji NO₂ właściwy dla czujnika. Zob.: VDMA 6299 5.6.3.2.</translation>
        </message>
        <message>
            <source>Layout</source>
            <translation>Układ</translation>
        </message>
        <message>
            <source>Layout of the temperature sensors.</source>
            <comment>WhatsThis</comment>
            <translation>Układ czujników temperatury.</translation>
        </message>
        <message>
            <source>Overtemperature 1</source>
            <translation>Temp. maks. 1</translation>
        </message>
        <message>
            <source>Maximum value for temperature 1</source>
            <comment>WhatsThis</comment>
            <translation>Wartość maksymalna dla temperatury 1</translation>
        </message>
        <message>
            <source>Undertemperature 1</source>
            <translation>Temp. min. 1</translation>
        </message>
        <message>
            <source>Minimum value for temperature 1</source>
            <comment>WhatsThis</comment>
            <translation>Wartość minimalna dla temperatury 1</translation>
        </message>
        <message>
            <source>Overtemperature 2</source>
            <translation>Temp. maks. 2</translation>
        </message>
        <message>
            <source>Maximum value for temperature 2</source>
            <comment>WhatsThis</comment>
            <translation>Wartość maksymalna dla temperatury 2</translation>
        </message>
        <message>
            <source>Undertemperature 2</source>
            <translation>Temp. min. 2</translation>
        </message>
        <message>
            <source>Minimum value for temperature 2</source>
            <comment>WhatsThis</comment>
            <translation>Wartość minimalna dla temperatury 2</translation>
        </message>
        <message>
            <source>Min Δ-Temperature</source>
            <translation>Min. Δ-temperatura</translation>
        </message>
        <message>
            <source>Minimum value for T2-T1</source>
            <comment>WhatsThis</comment>
            <translation>Wartość minimalna dla T2-T1</translation>
        </message>
        <message>
            <source>Max Δ-Temperature</source>
            <translation>Maks. Δ-temperatura</translation>
        </message>
        <message>
            <source>Maximum value for T2-T1</source>
            <comment>WhatsThis</comment>
            <translation>Wartość maksymalna dla T2-T1</translation>
        </message>
        <message>
            <source>NOx out Min.</source>
            <translation>Wyj. NOx min.</translation>
        </message>
        <message>
            <source>Value of the physical value [mg/m³] at 0% output.</source>
            <comment>WhatsThis</comment>
            <translation>Wartość wielkości fizycznej [mg/m³] przy 0% wyjścia.</translation>
        </message>
        <message>
            <source>NOx out Max.</source>
            <translation>Wyj. NOx maks.</translation>
        </message>
        <message>
            <source>Value of the physical value [mg/m³] at 100% output.</source>
            <comment>WhatsThis</comment>
            <translation>Wartość wielkości fizycznej [mg/m³] przy 100% wyjścia.</translation>
        </message>
        <message>
            <source>Load Only</source>
            <translation>Tylko obciążenie</translation>
        </message>
        <message>
            <source>Load and Temp.</source>
            <translation>Obciążenie i temp.</translation>
        </message>
        <message>
            <source>Min. Temperature</source>
            <translation>Min. temperatura</translation>
        </message>
        <message>
            <source>Set the min. temperature for standard operation.</source>
            <comment>WhatsThis</comment>
            <translation>Ustaw min. temperaturę dla pracy normalnej.</translation>
        </message>
        <message>
            <source>MAP &lt;</source>
            <translation>MAP &lt;</translation>
        </message>
        <message>
            <source>MAP &gt;</source>
            <translation>MAP &gt;</translation>
        </message>
        <message>
            <source>mbar</source>
            <translation>mbar</translation>
        </message>
        <message>
            <source>Set the MAP max.m pressure for standard operation.</source>
            <comment>WhatsThis</comment>
            <translation>Ustaw maks. ciśnienie MAP dla pracy normalnej.</translation>
        </message>
        <message>
            <source>Set the MAP min. pressure for standard operation.</source>
            <comment>WhatsThis</comment>
            <translation>Ustaw min. ciśnienie MAP dla pracy normalnej.</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>Obciążenie</translation>
        </message>
        <message>
            <source>%</source>
            <translation>%</translation>
        </message>
        <message>
            <source>Set the min. load for normal operation detection.</source>
            <comment>WhatsThis</comment>
            <translation>Ustaw min. obciążenie dla wykrywania pracy normalnej.</translation>
        </message>
        <message>
            <source>---</source>
            <comment>WhatsThis</comment>
            <translation>---</translation>
        </message>
        <message>
            <source>Scaling Min. must be below Scaling Max.</source>
            <translation>Skalowanie min. musi być mniejsze niż skalowanie maks.</translation>
        </message>
        <message>
            <source>Demo mode is activ! No efect!</source>
            <translation>Tryb demo jest aktywny! Bez efektu!</translation>
        </message>
        <message>
            <source>&lt;b&gt;CAUTION!&lt;/b&gt;&lt;br&gt;You are activating a simulation!&lt;br&gt;&lt;b&gt;&lt;ul&gt;&lt;li&gt;People may get burned by plant components! &lt;/li&gt;&lt;li&gt;Components of your system may get destroyed!&lt;/li&gt;&lt;li&gt;The NOX monitor will lose its data integrity!&lt;/li&gt;&lt;/ul&gt;&lt;/b&gt;</source>
            <translation>&lt;b&gt;UWAGA!&lt;/b&gt;&lt;br&gt;Włączasz symulację!&lt;br&gt;&lt;b&gt;&lt;ul&gt;&lt;li&gt;Osoby mogą ulec poparzeniu o elementy instalacji! &lt;/li&gt;&lt;li&gt;Elementy instalacji mogą zostać zniszczone!&lt;/li&gt;&lt;li&gt;Monitor NOx utraci integralność danych!&lt;/li&gt;&lt;/ul&gt;&lt;/b&gt;</translation>
        </message>
        <message>
            <source>Are you sure you want to start the simulation?</source>
            <translation>Czy na pewno chcesz uruchomić symulację?</translation>
        </message>
        <message>
            <source>Enter manufacturer PIN.</source>
            <translation>Wprowadź PIN producenta.</translation>
        </message>
        <message>
            <source>Simulation set to %1</source>
            <translation>Symulację ustawiono na %1</translation>
        </message>
        <message>
            <source>NOx out Min. must be below NOx out Max.</source>
            <translation>Wyj. NOx min. musi być mniejsze niż wyj. NOx maks.</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNOxEngine</name>
        <message>
            <source>No load input defined.</source>
            <translation>Nie zdefiniowano wejścia obciążenia.</translation>
        </message>
        <message>
            <source>No enable input defined.</source>
            <translation>Nie zdefiniowano wejścia zezwolenia.</translation>
        </message>
        <message>
            <source>Can&apos;t find year file. Error=%1</source>
            <translation>Nie znaleziono pliku roku. Błąd=%1</translation>
        </message>
        <message>
            <source>Can&apos;t find data file for today.</source>
            <translation>Nie znaleziono pliku danych na dziś.</translation>
        </message>
        <message>
            <source>NOx sensor absent</source>
            <translation>Brak czujnika NOx</translation>
        </message>
        <message>
            <source>CAN-Box absent</source>
            <translation>Brak CAN-Box</translation>
        </message>
        <message>
            <source>Temperature 1 exceeded</source>
            <translation>Przekroczono temperaturę 1</translation>
        </message>
        <message>
            <source>Temperature 1 undercut</source>
            <translation>Temperatura 1 poniżej minimum</translation>
        </message>
        <message>
            <source>Temperature 2 exceeded</source>
            <translation>Przekroczono temperaturę 2</translation>
        </message>
        <message>
            <source>Temperature 2 undercut</source>
            <translation>Temperatura 2 poniżej minimum</translation>
        </message>
        <message>
            <source>Delta Temperature undercut</source>
            <translation>Różnica temperatur poniżej minimum</translation>
        </message>
        <message>
            <source>Delta Temperature exceeded</source>
            <translation>Przekroczono różnicę temperatur</translation>
        </message>
        <message>
            <source>The simulation %1 is still running.</source>
            <translation>Symulacja %1 nadal działa.</translation>
        </message>
        <message>
            <source>The demo mode is still activated.</source>
            <translation>Tryb demo jest nadal włączony.</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNOxHistory</name>
        <message>
            <source>NOₓ History</source>
            <translation>Historia NOₓ</translation>
        </message>
        <message>
            <source>&lt;p&gt;Shows the historic NOₓ data.&lt;/p&gt;&lt;p&gt;To select a group of values, click on the drawing area. To change individual values, click on the legend.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Pokazuje historyczne dane NOₓ.&lt;/p&gt;&lt;p&gt;Aby wybrać grupę wartości, kliknij obszar wykresu. Aby zmienić pojedyncze wartości, kliknij legendę.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>Show previous page.</source>
            <comment>WhatsThis</comment>
            <translation>Pokaż poprzednią stronę.</translation>
        </message>
        <message>
            <source>Show next page.</source>
            <comment>WhatsThis</comment>
            <translation>Pokaż następną stronę.</translation>
        </message>
        <message>
            <source>Time [h:m]</source>
            <translation>Czas [h:m]</translation>
        </message>
        <message>
            <source>Select Group</source>
            <translation>Wybierz grupę</translation>
        </message>
        <message>
            <source>NOₓ;Temperature;Current;Signals</source>
            <translation>NOₓ;Temperatura;Prąd;Sygnały</translation>
        </message>
        <message>
            <source>Error %1 at file :
%2</source>
            <translation>Błąd %1 w pliku :
%2</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNOxTask</name>
        <message>
            <source>SD-Card is back. The waiting NOx records are written.</source>
            <translation>Karta SD jest z powrotem. Oczekujące rekordy NOx są zapisywane.</translation>
        </message>
        <message>
            <source>SD-Card removed. The NOx records wait until it is back.</source>
            <translation>Wyjęto kartę SD. Rekordy NOx czekają na jej powrót.</translation>
        </message>
        <message>
            <source>Access control not active.</source>
            <translation type="vanished">Kontrola dostępu nieaktywna.</translation>
        </message>
        <message>
            <source>No SD-Card insert. No NOx recording.</source>
            <translation>Brak karty SD. Brak zapisu NOx.</translation>
        </message>
        <message>
            <source>SD-Card changed. Serial number from %1 to %2.</source>
            <translation>Zmieniono kartę SD. Numer seryjny z %1 na %2.</translation>
        </message>
        <message>
            <source>SD-Card is locked.</source>
            <translation>Karta SD jest zablokowana.</translation>
        </message>
        <message>
            <source>SD-Card without a readable serial number: taken as a new card.</source>
            <translation>Karta SD bez czytelnego numeru seryjnego: przyjęta jako nowa karta.</translation>
        </message>
        <message>
            <source>SD-Card was removed.</source>
            <translation>Karta SD została wyjęta.</translation>
        </message>
        <message>
            <source>The SD card was write protected.</source>
            <translation>Karta SD była zabezpieczona przed zapisem.</translation>
        </message>
        <message>
            <source>CAN-Box 1</source>
            <translation>CAN-Box 1</translation>
        </message>
        <message>
            <source>CAN-Box 2</source>
            <translation>CAN-Box 2</translation>
        </message>
        <message>
            <source>NOx sensor 1</source>
            <translation>Czujnik NOx 1</translation>
        </message>
        <message>
            <source>NOx sensor 2</source>
            <translation>Czujnik NOx 2</translation>
        </message>
        <message>
            <source>%1 changed. Serial number from %2 to %3.</source>
            <translation>%1 zmieniono. Numer seryjny z %2 na %3.</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Config-file open error.</source>
            <translation>Błąd otwarcia pliku konfiguracji.</translation>
        </message>
        <message>
            <source>Config-file version error.</source>
            <translation>Błąd wersji pliku konfiguracji.</translation>
        </message>
        <message>
            <source>Config-file facility error.</source>
            <translation>Błąd instalacji w pliku konfiguracji.</translation>
        </message>
        <message>
            <source>Config-file checksum error.</source>
            <translation>Błąd sumy kontrolnej pliku konfiguracji.</translation>
        </message>
        <message>
            <source>Config-file error %1.</source>
            <translation>Błąd pliku konfiguracji %1.</translation>
        </message>
        <message>
            <source>%1 changed %2 from %3 to %4.</source>
            <translation>%1 zmienił(a) %2 z %3 na %4.</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>Tryb</translation>
        </message>
        <message>
            <source>Mode Limit</source>
            <comment>Limit for all mode sources.</comment>
            <translation>Granica trybu</translation>
        </message>
        <message>
            <source>Scaling Min.</source>
            <translation>Skalowanie min.</translation>
        </message>
        <message>
            <source>Scaling Max.</source>
            <translation>Skalowanie maks.</translation>
        </message>
        <message>
            <source>K</source>
            <translation>K</translation>
        </message>
        <message>
            <source>KNO2</source>
            <translation>KNO2</translation>
        </message>
        <message>
            <source>NOx Limit</source>
            <translation>Granica NOx</translation>
        </message>
        <message>
            <source>NOx Warning</source>
            <translation>Ostrzeżenie NOx</translation>
        </message>
        <message>
            <source>NOx Time Limit</source>
            <translation>Granica czasu NOx</translation>
        </message>
        <message>
            <source>NOx Time Warning</source>
            <translation>Ostrzeżenie czasu NOx</translation>
        </message>
        <message>
            <source>Engine-Name</source>
            <translation>Nazwa silnika</translation>
        </message>
        <message>
            <source>Serial-Number</source>
            <translation>Numer seryjny</translation>
        </message>
        <message>
            <source>Operational Temperature Mode</source>
            <translation>Tryb temperatury roboczej</translation>
        </message>
        <message>
            <source>Operational Temperature Limit</source>
            <translation>Granica temperatury roboczej</translation>
        </message>
        <message>
            <source>Sensor Layout</source>
            <translation>Układ czujników</translation>
        </message>
        <message>
            <source>Intake over Temperature</source>
            <translation>Przekroczona temperatura na wlocie</translation>
        </message>
        <message>
            <source>Intake under Temperature</source>
            <translation>Za niska temperatura na wlocie</translation>
        </message>
        <message>
            <source>Outlet over Temperature</source>
            <translation>Przekroczona temperatura na wylocie</translation>
        </message>
        <message>
            <source>Outlet under Temperature</source>
            <translation>Za niska temperatura na wylocie</translation>
        </message>
        <message>
            <source>Temperature delta min.</source>
            <translation>Delta temperatury min.</translation>
        </message>
        <message>
            <source>Temperature delta max.</source>
            <translation>Delta temperatury maks.</translation>
        </message>
        <message>
            <source>Scaling NOx output Min.</source>
            <translation>Skalowanie wyjścia NOx min.</translation>
        </message>
        <message>
            <source>Scaling NOx output Max.</source>
            <translation>Skalowanie wyjścia NOx maks.</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>Temperatura</translation>
        </message>
        <message>
            <source>Load Only</source>
            <translation>Tylko obciążenie</translation>
        </message>
        <message>
            <source>Load via CANopen</source>
            <translation>Obciążenie przez CANopen</translation>
        </message>
        <message>
            <source>Two after Cat</source>
            <translation>Dwa za katalizatorem</translation>
        </message>
        <message>
            <source>MAP Naturally Aspirated</source>
            <translation>MAP wolnossący</translation>
        </message>
        <message>
            <source>MAP Turbo</source>
            <translation>MAP turbo</translation>
        </message>
        <message>
            <source>Start/Stop via CANopen</source>
            <translation>Start/stop przez CANopen</translation>
        </message>
        <message>
            <source>Load on Box</source>
            <translation>Obciążenie z boxu</translation>
        </message>
        <message>
            <source>Off</source>
            <translation>Wył.</translation>
        </message>
        <message>
            <source>One after Cat</source>
            <translation>Jeden za katalizatorem</translation>
        </message>
        <message>
            <source>StandBy</source>
            <translation>Czuwanie</translation>
        </message>
        <message>
            <source>Load and Temp.</source>
            <translation>Obciążenie i temp.</translation>
        </message>
        <message>
            <source>Before &amp; After Cat</source>
            <translation>Przed i za kat.</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNOxTrend</name>
        <message>
            <source>NOₓ Trend</source>
            <translation>Trend NOₓ</translation>
        </message>
        <message>
            <source>Shows the last NOₓ values in a graph.</source>
            <comment>WhatsThis</comment>
            <translation>Pokazuje ostatnie wartości NOₓ na wykresie.</translation>
        </message>
        <message>
            <source>Temp.</source>
            <translation>Temp.</translation>
        </message>
        <message>
            <source>MAP</source>
            <translation>MAP</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>Wczytaj</translation>
        </message>
        <message>
            <source>O₂ %</source>
            <translation>O₂ %</translation>
        </message>
        <message>
            <source>NOₓ ppm</source>
            <translation>NOₓ ppm</translation>
        </message>
        <message>
            <source>NOₓ</source>
            <translation>NOₓ</translation>
        </message>
        <message>
            <source>NOₓ ⌀</source>
            <translation>NOₓ ⌀</translation>
        </message>
        <message>
            <source>T1</source>
            <translation>T1</translation>
        </message>
        <message>
            <source>T2</source>
            <translation>T2</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxCarierPage</name>
        <message>
            <source>Carrier Information</source>
            <translation>Informacje o operatorze</translation>
        </message>
        <message>
            <source>Information about the Engine.</source>
            <comment>WhatsThis</comment>
            <translation>Informacje o silniku.</translation>
        </message>
        <message>
            <source>Free engin name. Maximum 16 characters.</source>
            <comment>WhatsThis</comment>
            <translation>Dowolna nazwa silnika. Maksymalnie 16 znaków.</translation>
        </message>
        <message>
            <source>Engine Name</source>
            <translation>Nazwa silnika</translation>
        </message>
        <message>
            <source>Enter engin serial number.
An empty field blocks all other parameters.
Maximum 20 characters.</source>
            <comment>WhatsThis</comment>
            <translation>Wprowadź numer seryjny silnika.
Puste pole blokuje wszystkie inne parametry.
Maksymalnie 20 znaków.</translation>
        </message>
        <message>
            <source>Must be set</source>
            <translation>Musi być ustawione</translation>
        </message>
        <message>
            <source>Serial Number</source>
            <translation>Numer seryjny</translation>
        </message>
        <message>
            <source>Information about the carier.</source>
            <comment>WhatsThis</comment>
            <translation>Informacje o operatorze.</translation>
        </message>
        <message>
            <source>Carrier/Organization</source>
            <translation>Operator/Organizacja</translation>
        </message>
        <message>
            <source>Staff</source>
            <translation>Personel</translation>
        </message>
        <message>
            <source>Street</source>
            <translation>Ulica</translation>
        </message>
        <message>
            <source>Code</source>
            <translation>Kod</translation>
        </message>
        <message>
            <source>City</source>
            <translation>Miasto</translation>
        </message>
        <message>
            <source>Facility</source>
            <translation>Instalacja</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxDataCopy</name>
        <message>
            <source>%1 Nothing was written to %2.</source>
            <translation>%1 Nic nie zapisano w %2.</translation>
        </message>
        <message>
            <source>Task stoped.</source>
            <translation>Zadanie zatrzymane.</translation>
        </message>
        <message>
            <source>Can&apos;t open %1.</source>
            <translation>Nie można otworzyć %1.</translation>
        </message>
        <message>
            <source>Write error in %1: %2</source>
            <translation>Błąd zapisu w %1: %2</translation>
        </message>
        <message>
            <source>Copy %1KiB in %2s [%3KiB/s].</source>
            <translation>Kopiowanie %1 KiB w %2 s [%3 KiB/s].</translation>
        </message>
        <message>
            <source>Difference in %1: Device=%2 File=%3</source>
            <translation>Różnica w %1: urządzenie=%2 plik=%3</translation>
        </message>
        <message>
            <source>Version Header</source>
            <translation>Nagłówek wersji</translation>
        </message>
        <message>
            <source>Version Data</source>
            <translation>Dane wersji</translation>
        </message>
        <message>
            <source>Engine Index</source>
            <translation>Indeks silnika</translation>
        </message>
        <message>
            <source>File Type</source>
            <translation>Typ pliku</translation>
        </message>
        <message>
            <source>Tavonix Number</source>
            <translation>Numer Tavonix</translation>
        </message>
        <message>
            <source>Do %1 Records in %2s [%3/s].</source>
            <translation>%1 rekordów w %2 s [%3/s].</translation>
        </message>
        <message>
            <source>Do %1 Records in %2s [%3/s]. %4 Data changes detected.</source>
            <translation>%1 rekordów w %2 s [%3/s]. Wykryto zmian danych: %4.</translation>
        </message>
        <message>
            <source>Can&apos;t open %1 Error=%2</source>
            <translation>Nie można otworzyć %1 Błąd=%2</translation>
        </message>
        <message>
            <source>CRC errror in %1</source>
            <translation>Błąd CRC w %1</translation>
        </message>
        <message>
            <source>Date;Time [%1];T1 [°C];T2 [°C];Current 1 [mA];Current 2 [mA];NOx [ppm];O2 [%];Load [%]</source>
            <translation>Data;Czas [%1];T1 [°C];T2 [°C];Prąd 1 [mA];Prąd 2 [mA];NOx [ppm];O2 [%];Obciążenie [%]</translation>
        </message>
        <message>
            <source>MAP[mbar];NOx[mg/Nm³];NOx Avr[mg/Nm³];Avr Period[s]</source>
            <translation>MAP[mbar];NOx[mg/Nm³];NOx śr.[mg/Nm³];Okres śr.[s]</translation>
        </message>
        <message>
            <source>Norm [s];Norm T [s];NOx Fail [s];NOx Fail Total [s];Temp. Fail [s];Temp. Fail Total [s]</source>
            <translation>Norma [s];Norma T [s];Awaria NOx [s];Awaria NOx łącznie [s];Awaria temp. [s];Awaria temp. łącznie [s]</translation>
        </message>
        <message>
            <source>StdOpp;Alarm;Warning;Ave Calc;Temp. over;Temp. delta-Min.;Temp. delta-Max.;Work Load;Work Temp.</source>
            <translation>Pr. norm.;Alarm;Ostrzeżenie;Obl. śr.;Temp. przekr.;Temp. delta min.;Temp. delta maks.;Obc. robocze;Temp. robocza</translation>
        </message>
        <message>
            <source>Remark</source>
            <translation>Uwaga</translation>
        </message>
        <message>
            <source>Error: %1</source>
            <translation>Błąd: %1</translation>
        </message>
        <message>
            <source>Lost Syncronation</source>
            <translation>Utrata synchronizacji</translation>
        </message>
        <message>
            <source>CRC Error</source>
            <translation>Błąd CRC</translation>
        </message>
        <message>
            <source>Temp 1 [°C];Temp 2 [°C];Current1 [mA];Current2 [mA];NOx [ppm];O2 [%]</source>
            <translation>Temp 1 [°C];Temp 2 [°C];Prąd1 [mA];Prąd2 [mA];NOx [ppm];O2 [%]</translation>
        </message>
        <message>
            <source>Load [%];MAP[mbar];NOx[mg/Nm³]</source>
            <translation>Obciążenie [%];MAP[mbar];NOx[mg/Nm³]</translation>
        </message>
        <message>
            <source>Average;Deviation;Min.;Max.</source>
            <translation>Średnia;Odchylenie;Min.;Maks.</translation>
        </message>
        <message>
            <source>StdOpp [s];NOx Fail [s];Temp.Fail [s]</source>
            <translation>Pr. norm. [s];Awaria NOx [s];Awaria temp. [s]</translation>
        </message>
        <message>
            <source>Periode;Total</source>
            <translation>Okres;Łącznie</translation>
        </message>
        <message>
            <source>Data manipulation</source>
            <translation>Manipulacja danymi</translation>
        </message>
        <message>
            <source>NOx-Report</source>
            <extracomment>Don&apos;t use lower x</extracomment>
            <translation>Raport NOx</translation>
        </message>
        <message>
            <source>Can&apos;t write %1.</source>
            <translation>Nie można zapisać %1.</translation>
        </message>
        <message>
            <source>Done in %1s.</source>
            <translation>Gotowe w %1 s.</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxExportPage</name>
        <message>
            <source>NOₓ Export</source>
            <translation>Eksport NOₓ</translation>
        </message>
        <message>
            <source>Data export to USB-Stick.</source>
            <comment>WhatsThis</comment>
            <translation>Eksport danych na pamięć USB.</translation>
        </message>
        <message>
            <source>&lt;p&gt;Selection bar. The colors have the following meaning:&lt;/p&gt;&lt;p&gt;&lt;font color=blue&gt;&lt;b&gt;Blue&lt;/b&gt;&lt;/font&gt; Selection of the calendar year.&lt;br&gt;&lt;font color=#778899&gt;&lt;b&gt;Normal&lt;/b&gt;&lt;/font&gt; Values of one day.&lt;br&gt;&lt;font color=green&gt;&lt;b&gt;Green&lt;/b&gt;&lt;/font&gt; Compressed values of one year.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Pasek wyboru. Kolory oznaczają:&lt;/p&gt;&lt;p&gt;&lt;font color=blue&gt;&lt;b&gt;Niebieski&lt;/b&gt;&lt;/font&gt; Wybór roku kalendarzowego.&lt;br&gt;&lt;font color=#778899&gt;&lt;b&gt;Normalny&lt;/b&gt;&lt;/font&gt; Wartości jednego dnia.&lt;br&gt;&lt;font color=green&gt;&lt;b&gt;Zielony&lt;/b&gt;&lt;/font&gt; Skompresowane wartości jednego roku.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Kopiuj</translation>
        </message>
        <message>
            <source>Copies raw data to the USB stick.</source>
            <comment>WhatsThis</comment>
            <translation>Kopiuje surowe dane na pamięć USB.</translation>
        </message>
        <message>
            <source>CSV-Export</source>
            <translation>Eksport CSV</translation>
        </message>
        <message>
            <source>Converts the raw data into CSV format and writes it to a USB stick.</source>
            <comment>WhatsThis</comment>
            <translation>Przekształca surowe dane do formatu CSV i zapisuje je na pamięci USB.</translation>
        </message>
        <message>
            <source>Report</source>
            <translation>Raport</translation>
        </message>
        <message>
            <source>Generates the report for this calendar year.</source>
            <comment>WhatsThis</comment>
            <translation>Tworzy raport za ten rok kalendarzowy.</translation>
        </message>
        <message>
            <source>More</source>
            <translation>Więcej</translation>
        </message>
        <message>
            <source>More Commands</source>
            <comment>WhatsThis</comment>
            <translation>Więcej poleceń</translation>
        </message>
        <message>
            <source>Up</source>
            <translation>W górę</translation>
        </message>
        <message>
            <source>To the year selection</source>
            <comment>WhatsThis</comment>
            <translation>Do wyboru roku</translation>
        </message>
        <message>
            <source>Abort</source>
            <translation>Przerwij</translation>
        </message>
        <message>
            <source>Aborts the current process.</source>
            <comment>WhatsThis</comment>
            <translation>Przerywa bieżący proces.</translation>
        </message>
        <message>
            <source>Select destination directory</source>
            <translation>Wybierz katalog docelowy</translation>
        </message>
        <message>
            <source>The operator data was not filled in completely.</source>
            <translation>Dane operatora nie zostały wypełnione w całości.</translation>
        </message>
        <message>
            <source>User Abort</source>
            <translation>Przerwane przez użytkownika</translation>
        </message>
        <message>
            <source>Commands</source>
            <translation>Polecenia</translation>
        </message>
        <message>
            <source>Delete Annual File</source>
            <translation>Usuń plik roczny</translation>
        </message>
        <message>
            <source>File not found.</source>
            <translation>Nie znaleziono pliku.</translation>
        </message>
        <message>
            <source>Delete the annual file %1 of this engine?</source>
            <translation>Usunąć plik roczny %1 tego silnika?</translation>
        </message>
        <message>
            <source>File removed. Please restart.</source>
            <translation>Plik usunięty. Proszę uruchomić ponownie.</translation>
        </message>
        <message>
            <source>Year file %1 removed.</source>
            <translation>Usunięto plik roku %1.</translation>
        </message>
        <message>
            <source>File not removed.</source>
            <translation>Plik nie został usunięty.</translation>
        </message>
        <message>
            <source>Aborted</source>
            <translation>Przerwano</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxMainMenu</name>
        <message>
            <source>NOₓ Main Menu</source>
            <translation>Menu główne NOₓ</translation>
        </message>
        <message>
            <source>NOₓ Main Menu</source>
            <comment>WhatsThis</comment>
            <translation>Menu główne NOₓ</translation>
        </message>
        <message>
            <source>Overview</source>
            <translation>Przegląd</translation>
        </message>
        <message>
            <source>Display of currently measured and calculated values.</source>
            <comment>WhatsThis</comment>
            <translation>Wyświetlanie bieżąco mierzonych i obliczanych wartości.</translation>
        </message>
        <message>
            <source>History</source>
            <translation>Historia</translation>
        </message>
        <message>
            <source>Go to the History menu.</source>
            <comment>WhatsThis</comment>
            <translation>Przejdź do menu historii.</translation>
        </message>
        <message>
            <source>Log Book</source>
            <translation>Dziennik</translation>
        </message>
        <message>
            <source>Schows the log book.</source>
            <comment>WhatsThis</comment>
            <translation>Pokazuje dziennik.</translation>
        </message>
        <message>
            <source>Export</source>
            <translation>Eksport</translation>
        </message>
        <message>
            <source>Copy recorded values to USB stick.
Generate a PDF-Report.</source>
            <comment>WhatsThis</comment>
            <translation>Kopiuj zapisane wartości na pamięć USB.
Utwórz raport PDF.</translation>
        </message>
        <message>
            <source>Preferences</source>
            <translation>Ustawienia</translation>
        </message>
        <message>
            <source>Go to the setting page.</source>
            <comment>WhatsThis</comment>
            <translation>Przejdź do strony ustawień.</translation>
        </message>
        <message>
            <source>Carrier</source>
            <translation>Operator</translation>
        </message>
        <message>
            <source>Dialog to enter the carrier information.
All engines share this information.</source>
            <comment>WhatsThis</comment>
            <translation>Okno do wprowadzenia informacji o operatorze.
Wszystkie silniki dzielą te informacje.</translation>
        </message>
        <message>
            <source>Sensor</source>
            <translation>Czujnik</translation>
        </message>
        <message>
            <source>Go to NOx-Sensor page.</source>
            <comment>WhatsThis</comment>
            <translation>Przejdź do strony czujnika NOx.</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxOverviewPage</name>
        <message>
            <source>&lt;p&gt;Shows the %2 of the %1.&lt;/p&gt; Background:</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Pokazuje %2 dla %1.&lt;/p&gt; Tło:</translation>
        </message>
        <message>
            <source>&lt;table text-align=&quot;left|left|left&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=blue&gt;       &lt;b&gt;%1&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%2&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=gold&gt;       &lt;b&gt;%3&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%4&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=red&gt;        &lt;b&gt;%5&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%6&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=Violet&gt;     &lt;b&gt;%7&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%8&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;                           %9           &lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%10&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;table text-align=&quot;left|left|left&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=blue&gt;       &lt;b&gt;%1&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%2&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=gold&gt;       &lt;b&gt;%3&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%4&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=red&gt;        &lt;b&gt;%5&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%6&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=Violet&gt;     &lt;b&gt;%7&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%8&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;                           %9           &lt;/td&gt;&lt;td&gt; - &lt;/td&gt;&lt;td&gt;%10&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
        </message>
        <message>
            <source>Blue</source>
            <comment>WhatsThis</comment>
            <translation>Niebieski</translation>
        </message>
        <message>
            <source>The value is under a limit.</source>
            <comment>WhatsThis</comment>
            <translation>Wartość jest poniżej granicy.</translation>
        </message>
        <message>
            <source>Yellow</source>
            <comment>WhatsThis</comment>
            <translation>Żółty</translation>
        </message>
        <message>
            <source>The Value reached the warning level.</source>
            <comment>WhatsThis</comment>
            <translation>Wartość osiągnęła poziom ostrzeżenia.</translation>
        </message>
        <message>
            <source>Red</source>
            <comment>WhatsThis</comment>
            <translation>Czerwony</translation>
        </message>
        <message>
            <source>The Value is over a limit.</source>
            <comment>WhatsThis</comment>
            <translation>Wartość przekracza granicę.</translation>
        </message>
        <message>
            <source>Violet</source>
            <comment>WhatsThis</comment>
            <translation>Fioletowy</translation>
        </message>
        <message>
            <source>No Connection</source>
            <comment>WhatsThis</comment>
            <translation>Brak połączenia</translation>
        </message>
        <message>
            <source>  A </source>
            <comment>WhatsThis</comment>
            <translation>  A </translation>
        </message>
        <message>
            <source>Input failure</source>
            <comment>WhatsThis</comment>
            <translation>Błąd wejścia</translation>
        </message>
        <message>
            <source>NOₓ Monitor</source>
            <translation>Monitor NOₓ</translation>
        </message>
        <message>
            <source>Shows the NOₓ-Monitoring and there status.</source>
            <comment>WhatsThis</comment>
            <translation>Pokazuje monitorowanie NOₓ i jego stan.</translation>
        </message>
        <message>
            <source>Dew Point</source>
            <translation>Punkt rosy</translation>
        </message>
        <message>
            <source>Dew point is reached. Is sent to the NOₓ sensor as well.</source>
            <comment>WhatsThis</comment>
            <translation>Punkt rosy osiągnięty. Jest przesyłany również do czujnika NOₓ.</translation>
        </message>
        <message>
            <source>Norm Operation</source>
            <translation>Praca normalna</translation>
        </message>
        <message>
            <source>&lt;p&gt;Indicates normal operation.&lt;/p&gt;&lt;p&gt;&lt;font color=green&gt;&lt;b&gt;Green&lt;/b&gt;&lt;/font&gt; All condition are fulfilled.&lt;br&gt;&lt;font color=orange&gt;&lt;b&gt;Orange&lt;/b&gt;&lt;/font&gt; Only the working load has been reached so far.&lt;br&gt;&lt;font color=gold&gt;&lt;b&gt;Yellow&lt;/b&gt;&lt;/font&gt; Only the working temperature has been reached so far.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Wskazuje pracę normalną.&lt;/p&gt;&lt;p&gt;&lt;font color=green&gt;&lt;b&gt;Zielony&lt;/b&gt;&lt;/font&gt; Wszystkie warunki są spełnione.&lt;br&gt;&lt;font color=orange&gt;&lt;b&gt;Pomarańczowy&lt;/b&gt;&lt;/font&gt; Dotąd osiągnięto tylko obciążenie robocze.&lt;br&gt;&lt;font color=gold&gt;&lt;b&gt;Żółty&lt;/b&gt;&lt;/font&gt; Dotąd osiągnięto tylko temperaturę roboczą.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>24h Average</source>
            <translation>Średnia 24 h</translation>
        </message>
        <message>
            <source>mg/Nm³</source>
            <translation>mg/Nm³</translation>
        </message>
        <message>
            <source>&lt;p&gt;The preliminary NOx daily average value related to the standard volume.&lt;/p&gt;Conditions are: &lt;ul&gt;&lt;li&gt;Norm operation must be active.&lt;/li&gt;&lt;li&gt;5 minutes after dew point detection.&lt;/li&gt;&lt;li&gt;Valid signal from NOₓ sensor&lt;/li&gt;&lt;/ul&gt; If the value is greyed out, the criteria for averaging are not given.</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Wstępna średnia dobowa NOx odniesiona do objętości normalnej.&lt;/p&gt;Warunki: &lt;ul&gt;&lt;li&gt;Praca normalna musi być aktywna.&lt;/li&gt;&lt;li&gt;5 minut po wykryciu punktu rosy.&lt;/li&gt;&lt;li&gt;Prawidłowy sygnał z czujnika NOₓ&lt;/li&gt;&lt;/ul&gt; Jeśli wartość jest wyszarzona, kryteria uśredniania nie są spełnione.</translation>
        </message>
        <message>
            <source>Trend</source>
            <translation>Trend</translation>
        </message>
        <message>
            <source>&lt;p&gt;Shows the trend of the NOx daily average value.&lt;/p&gt;&lt;p&gt;&lt;font color=red&gt;&lt;b&gt;Red&lt;/b&gt;&lt;/font&gt; The limit value will be reached.&lt;br&gt;&lt;font color=gold&gt;&lt;b&gt;Yellow&lt;/b&gt;&lt;/font&gt; The warning threshold will be reached.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Pokazuje przebieg średniej dobowej NOx.&lt;/p&gt;&lt;p&gt;&lt;font color=red&gt;&lt;b&gt;Czerwony&lt;/b&gt;&lt;/font&gt; Wartość graniczna zostanie osiągnięta.&lt;br&gt;&lt;font color=gold&gt;&lt;b&gt;Żółty&lt;/b&gt;&lt;/font&gt; Próg ostrzeżenia zostanie osiągnięty.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>Δ Temperature</source>
            <translation>Δ temperatury</translation>
        </message>
        <message>
            <source>K</source>
            <translation>K</translation>
        </message>
        <message>
            <source>&lt;p&gt;Temperature difference. T2-T1.&lt;/p&gt;&lt;p&gt;&lt;font color=blue&gt;&lt;b&gt;Blue Background&lt;/b&gt;&lt;/font&gt; The minimum value was not reached.&lt;br&gt;&lt;font color=red&gt;&lt;b&gt;Red Background&lt;/b&gt;&lt;/font&gt; The maximum value was exceeded.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Różnica temperatur T2-T1.&lt;/p&gt;&lt;p&gt;&lt;font color=blue&gt;&lt;b&gt;Niebieskie tło&lt;/b&gt;&lt;/font&gt; Nie osiągnięto wartości minimalnej.&lt;br&gt;&lt;font color=red&gt;&lt;b&gt;Czerwone tło&lt;/b&gt;&lt;/font&gt; Przekroczono wartość maksymalną.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>&lt;p&gt;Shows the NOx value converted to standard volume.&lt;/p&gt;&lt;p&gt;&lt;font color=red&gt;&lt;b&gt;Red Needle&lt;/b&gt;&lt;/font&gt; current Value.&lt;br&gt;&lt;font color=blue&gt;&lt;b&gt;Blue Needle&lt;/b&gt;&lt;/font&gt; 24h average.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Pokazuje wartość NOx przeliczoną na objętość normalną.&lt;/p&gt;&lt;p&gt;&lt;font color=red&gt;&lt;b&gt;Czerwona wskazówka&lt;/b&gt;&lt;/font&gt; wartość bieżąca.&lt;br&gt;&lt;font color=blue&gt;&lt;b&gt;Niebieska wskazówka&lt;/b&gt;&lt;/font&gt; średnia 24 h.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>measuring box</source>
            <comment>WhatsThis</comment>
            <translation>box pomiarowy</translation>
        </message>
        <message>
            <source>T1</source>
            <translation>T1</translation>
        </message>
        <message>
            <source>°C</source>
            <translation>°C</translation>
        </message>
        <message>
            <source>1st input</source>
            <comment>WhatsThis</comment>
            <translation>1. wejście</translation>
        </message>
        <message>
            <source>T2</source>
            <translation>T2</translation>
        </message>
        <message>
            <source>2nd input</source>
            <comment>WhatsThis</comment>
            <translation>2. wejście</translation>
        </message>
        <message>
            <source>MAP</source>
            <translation>MAP</translation>
        </message>
        <message>
            <source>mbar</source>
            <translation>mbar</translation>
        </message>
        <message>
            <source>MAP</source>
            <comment>WhatsThis</comment>
            <translation>MAP</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>Wczytaj</translation>
        </message>
        <message>
            <source>%</source>
            <translation>%</translation>
        </message>
        <message>
            <source>In 3</source>
            <translation>Wej. 3</translation>
        </message>
        <message>
            <source>mA</source>
            <translation>mA</translation>
        </message>
        <message>
            <source>3rd input</source>
            <comment>WhatsThis</comment>
            <translation>3. wejście</translation>
        </message>
        <message>
            <source>In 4</source>
            <translation>Wej. 4</translation>
        </message>
        <message>
            <source>4th input</source>
            <comment>WhatsThis</comment>
            <translation>4. wejście</translation>
        </message>
        <message>
            <source>NOx-Sensor</source>
            <comment>WhatsThis</comment>
            <translation>Czujnik NOx</translation>
        </message>
        <message>
            <source>NOₓ</source>
            <translation>NOₓ</translation>
        </message>
        <message>
            <source>ppm</source>
            <translation>ppm</translation>
        </message>
        <message>
            <source>NOx values</source>
            <comment>WhatsThis</comment>
            <translation>Wartości NOx</translation>
        </message>
        <message>
            <source>O₂</source>
            <translation>O₂</translation>
        </message>
        <message>
            <source>oxigen values</source>
            <comment>WhatsThis</comment>
            <translation>Wartości tlenu</translation>
        </message>
        <message>
            <source>Op</source>
            <translation>Pr.</translation>
        </message>
        <message>
            <source>h</source>
            <translation>h</translation>
        </message>
        <message>
            <source>&lt;p&gt;Displays the standard operating hours.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Pokazuje godziny pracy w trybie normalnym.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>Alm</source>
            <translation>Alm</translation>
        </message>
        <message>
            <source>&lt;p&gt;Indicates the time during which the motor did not respond to the regulations.&lt;/p&gt;&lt;p&gt;&lt;font color=gold&gt;&lt;b&gt;Yellow Background&lt;/b&gt;&lt;/font&gt; The warning level has been exceeded.&lt;br&gt;&lt;font color=red&gt;&lt;b&gt;Red Background&lt;/b&gt;&lt;/font&gt; The alarm level has been exceeded.&lt;/p&gt;</source>
            <comment>WhatsThis</comment>
            <translation>&lt;p&gt;Pokazuje czas, w którym silnik nie spełniał wymagań.&lt;/p&gt;&lt;p&gt;&lt;font color=gold&gt;&lt;b&gt;Żółte tło&lt;/b&gt;&lt;/font&gt; Przekroczono próg ostrzeżenia.&lt;br&gt;&lt;font color=red&gt;&lt;b&gt;Czerwone tło&lt;/b&gt;&lt;/font&gt; Przekroczono próg alarmu.&lt;/p&gt;</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxReport</name>
        <message>
            <source>NOₓ Monitoring Report</source>
            <translation>Raport monitorowania NOₓ</translation>
        </message>
        <message>
            <source>Printed: %1 UTC</source>
            <translation>Wydrukowano: %1 UTC</translation>
        </message>
        <message>
            <source>Summary</source>
            <translation>Podsumowanie</translation>
        </message>
        <message>
            <source>Configuration</source>
            <translation>Konfiguracja</translation>
        </message>
        <message>
            <source>Events</source>
            <translation>Zdarzenia</translation>
        </message>
        <message>
            <source>Day Values</source>
            <translation>Wartości dzienne</translation>
        </message>
        <message>
            <source>Miscellaneous</source>
            <translation>Różne</translation>
        </message>
        <message>
            <source>Carrier</source>
            <translation>Operator</translation>
        </message>
        <message>
            <source>Staff</source>
            <translation>Personel</translation>
        </message>
        <message>
            <source>Street</source>
            <translation>Ulica</translation>
        </message>
        <message>
            <source>Code/City</source>
            <translation>Kod/Miasto</translation>
        </message>
        <message>
            <source>Facility</source>
            <translation>Instalacja</translation>
        </message>
        <message>
            <source>Engine serial number</source>
            <translation>Numer seryjny silnika</translation>
        </message>
        <message>
            <source>Operating Hours</source>
            <translation>Godziny pracy</translation>
        </message>
        <message>
            <source>NOₓ Failure Hours</source>
            <translation>Godziny awarii NOₓ</translation>
        </message>
        <message>
            <source>Operating Days</source>
            <translation>Dni pracy</translation>
        </message>
        <message>
            <source>NOₓ Failure Days</source>
            <translation>Dni awarii NOₓ</translation>
        </message>
        <message>
            <source>Temp. Failure Hours</source>
            <translation>Godziny awarii temp.</translation>
        </message>
        <message>
            <source>Average of NOₓ</source>
            <translation>Średnia NOₓ</translation>
        </message>
        <message>
            <source>Average of O₂</source>
            <translation>Średnia O₂</translation>
        </message>
        <message>
            <source>¹ Last daily value entry</source>
            <translation>¹ Ostatni wpis wartości dziennej</translation>
        </message>
        <message>
            <source>%1 hourly limit</source>
            <translation>Limit godzinowy %1</translation>
        </message>
        <message>
            <source>%1 hourly limit for twelve consecutive months. See 44.BImSchV §20 (4) :</source>
            <translation>Limit godzinowy %1 przez dwanaście kolejnych miesięcy. Zob. 44.BImSchV §20 (4) :</translation>
        </message>
        <message>
            <source>The sums may differ from the currently displayed value in the device.</source>
            <translation>Sumy mogą się różnić od wartości obecnie wyświetlanej w urządzeniu.</translation>
        </message>
        <message>
            <source>Sum</source>
            <translation>Suma</translation>
        </message>
        <message>
            <source>Instance</source>
            <translation>Instancja</translation>
        </message>
        <message>
            <source>Mode</source>
            <translation>Tryb</translation>
        </message>
        <message>
            <source>Mode Limit</source>
            <translation>Granica trybu</translation>
        </message>
        <message>
            <source>Scaling Min.</source>
            <translation>Skalowanie min.</translation>
        </message>
        <message>
            <source>Scaling Max.</source>
            <translation>Skalowanie maks.</translation>
        </message>
        <message>
            <source>K</source>
            <translation>K</translation>
        </message>
        <message>
            <source>KNO₂</source>
            <translation>KNO₂</translation>
        </message>
        <message>
            <source>NOₓ Limit</source>
            <translation>Granica NOₓ</translation>
        </message>
        <message>
            <source>NOₓ Warning</source>
            <translation>Ostrzeżenie NOₓ</translation>
        </message>
        <message>
            <source>Time Warning</source>
            <translation>Ostrzeżenie czasu</translation>
        </message>
        <message>
            <source>Time Limit</source>
            <translation>Granica czasu</translation>
        </message>
        <message>
            <source>Work Temperature Mode</source>
            <translation>Tryb temperatury roboczej</translation>
        </message>
        <message>
            <source>Work Temperature Limit</source>
            <translation>Granica temperatury roboczej</translation>
        </message>
        <message>
            <source>Layout</source>
            <translation>Układ</translation>
        </message>
        <message>
            <source>Temperature 1 Max.</source>
            <translation>Temperatura 1 maks.</translation>
        </message>
        <message>
            <source>Temperature 1 Min.</source>
            <translation>Temperatura 1 min.</translation>
        </message>
        <message>
            <source>Temperature 2 Max.</source>
            <translation>Temperatura 2 maks.</translation>
        </message>
        <message>
            <source>Temperature 2 Min.</source>
            <translation>Temperatura 2 min.</translation>
        </message>
        <message>
            <source>Min. Δ Temperature</source>
            <translation>Min. Δ temperatury</translation>
        </message>
        <message>
            <source>Max. Δ Temperature</source>
            <translation>Maks. Δ temperatury</translation>
        </message>
        <message>
            <source>Demo Mode is</source>
            <translation>Tryb demo jest</translation>
        </message>
        <message>
            <source>active</source>
            <translation>aktywny</translation>
        </message>
        <message>
            <source>Simulation is</source>
            <translation>Symulacja jest</translation>
        </message>
        <message>
            <source>Logbook not initialized!</source>
            <translation>Dziennik nie został zainicjowany!</translation>
        </message>
        <message>
            <source>Logbook has error!</source>
            <translation>Dziennik zawiera błąd!</translation>
        </message>
        <message>
            <source>Logbook is empty!</source>
            <translation>Dziennik jest pusty!</translation>
        </message>
        <message>
            <source>Logbook index error! %1 -&gt; %2</source>
            <translation>Błąd indeksu dziennika! %1 -&gt; %2</translation>
        </message>
        <message>
            <source>To much entries (%1)! Cut to %2.</source>
            <translation>Za dużo wpisów (%1)! Obcięto do %2.</translation>
        </message>
        <message>
            <source>Time [MEZ]</source>
            <translation>Czas [CET]</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>Kategoria</translation>
        </message>
        <message>
            <source>Message</source>
            <translation>Komunikat</translation>
        </message>
        <message>
            <source>Item Error</source>
            <translation>Błąd pozycji</translation>
        </message>
        <message>
            <source>Difference in %1: Device=%2 File=%3</source>
            <translation>Różnica w %1: urządzenie=%2 plik=%3</translation>
        </message>
        <message>
            <source>File error: %1</source>
            <translation>Błąd pliku: %1</translation>
        </message>
        <message>
            <source>Version Header</source>
            <translation>Nagłówek wersji</translation>
        </message>
        <message>
            <source>Version Data</source>
            <translation>Dane wersji</translation>
        </message>
        <message>
            <source>Engine Index</source>
            <translation>Indeks silnika</translation>
        </message>
        <message>
            <source>File Type</source>
            <translation>Typ pliku</translation>
        </message>
        <message>
            <source>Tavonix Number</source>
            <translation>Numer Tavonix</translation>
        </message>
        <message>
            <source>Date</source>
            <translation>Data</translation>
        </message>
        <message>
            <source>DailyAverages</source>
            <comment>Day Values</comment>
            <translation>Średnie dobowe</translation>
        </message>
        <message>
            <source>NormalOperation</source>
            <comment>Day Values</comment>
            <translation>Praca normalna</translation>
        </message>
        <message>
            <source>NoxFailureHours</source>
            <comment>Day Values</comment>
            <translation>Godziny awarii NOx</translation>
        </message>
        <message>
            <source>TempFailureHours</source>
            <comment>Day Values</comment>
            <translation>Godziny awarii temp.</translation>
        </message>
        <message>
            <source>Remark</source>
            <comment>Day Values</comment>
            <translation>Uwaga</translation>
        </message>
        <message>
            <source>NOₓ Ø</source>
            <comment>Day Values</comment>
            <translation>NOₓ Ø</translation>
        </message>
        <message>
            <source>O₂ Ø</source>
            <comment>Day Values</comment>
            <translation>O₂ Ø</translation>
        </message>
        <message>
            <source>Period</source>
            <comment>Day Values</comment>
            <translation>Okres</translation>
        </message>
        <message>
            <source>forward/back</source>
            <comment>Day Values</comment>
            <translation>naprzód/wstecz</translation>
        </message>
        <message>
            <source>Lost Syncronation</source>
            <translation>Utrata synchronizacji</translation>
        </message>
        <message>
            <source>CRC Error</source>
            <translation>Błąd CRC</translation>
        </message>
        <message>
            <source>Display ID</source>
            <translation>ID wyświetlacza</translation>
        </message>
        <message>
            <source>Arrangement Number</source>
            <translation>Numer układu</translation>
        </message>
        <message>
            <source>Serial Number</source>
            <translation>Numer seryjny</translation>
        </message>
        <message>
            <source>Board Support Package</source>
            <translation>Pakiet wsparcia płyty (BSP)</translation>
        </message>
        <message>
            <source>Software Version</source>
            <translation>Wersja oprogramowania</translation>
        </message>
        <message>
            <source>Language Code</source>
            <translation>Kod języka</translation>
        </message>
        <message>
            <source>Time Zone</source>
            <translation>Strefa czasowa</translation>
        </message>
        <message>
            <source>NOₓ Raw Time</source>
            <translation>Czas surowy NOₓ</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxSecrets</name>
        <message>
            <source>Key file %1: %2. NOx records wait.</source>
            <translation>Plik klucza %1: %2. Zapis NOx czeka.</translation>
        </message>
        <message>
            <source>Key file %1 was readable by others; now owner only.</source>
            <translation>Plik klucza %1 był czytelny dla innych; teraz tylko dla właściciela.</translation>
        </message>
        <message>
            <source>Key file %1 is readable by others and cannot be changed.</source>
            <translation>Plik klucza %1 jest czytelny dla innych i nie można go zmienić.</translation>
        </message>
        <message>
            <source>no valid JSON object</source>
            <translation>brak prawidłowego obiektu JSON</translation>
        </message>
        <message>
            <source>%1 is not a text</source>
            <translation>%1 nie jest tekstem</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxSensorPage</name>
        <message>
            <source>Configuration of the NOₓ Monitoring</source>
            <comment>WhatsThis</comment>
            <translation>Konfiguracja monitorowania NOₓ</translation>
        </message>
        <message>
            <source>Not Valid;Valid;Error;Initial</source>
            <translation>Nieważne;Ważne;Błąd;Początkowe</translation>
        </message>
        <message>
            <source>0;1;2;Short circuit;4;Open Wire;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;29;30;Ok</source>
            <translation>0;1;2;Zwarcie;4;Przerwany przewód;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;29;30;OK</translation>
        </message>
        <message>
            <source>Auto;Slope 3-4;Slope 1-2;Off</source>
            <translation>Auto;Zbocze 3-4;Zbocze 1-2;Wył.</translation>
        </message>
        <message>
            <source>Not Activ;Activ;Complete;Aborted;Not possible;---;---;Not Supported</source>
            <translation>Nieaktywne;Aktywne;Zakończone;Przerwane;Niemożliwe;---;---;Nieobsługiwane</translation>
        </message>
        <message>
            <source>NOₓ Sensor</source>
            <translation>Czujnik NOₓ</translation>
        </message>
        <message>
            <source>NOₓ [ppm]</source>
            <translation>NOₓ [ppm]</translation>
        </message>
        <message>
            <source>O₂ [%]</source>
            <translation>O₂ [%]</translation>
        </message>
        <message>
            <source>Heater</source>
            <translation>Grzałka</translation>
        </message>
        <message>
            <source>Power</source>
            <translation>Zasilanie</translation>
        </message>
        <message>
            <source>Diagnostic</source>
            <translation>Diagnostyka</translation>
        </message>
        <message>
            <source>Temp. Ratio</source>
            <translation>Współczynnik temp.</translation>
        </message>
        <message>
            <source>NOₓ Gain</source>
            <translation>Wzmocnienie NOₓ</translation>
        </message>
        <message>
            <source>NOₓ Offset [ppm]</source>
            <translation>Przesunięcie NOₓ [ppm]</translation>
        </message>
        <message>
            <source>Operating [h]</source>
            <translation>Praca [h]</translation>
        </message>
        <message>
            <source>O₂ p gain</source>
            <translation>Wzmocnienie p O₂</translation>
        </message>
        <message>
            <source>α{λ}</source>
            <translation>α{λ}</translation>
        </message>
        <message>
            <source>NOₓ p gain</source>
            <translation>Wzmocnienie p NOₓ</translation>
        </message>
        <message>
            <source>α{NOₓ}</source>
            <translation>α{NOₓ}</translation>
        </message>
        <message>
            <source>Gain NO₂ [%]</source>
            <translation>Wzmocnienie NO₂ [%]</translation>
        </message>
        <message>
            <source>Gain NH₃ [%]</source>
            <translation>Wzmocnienie NH₃ [%]</translation>
        </message>
        <message>
            <source>Self-Diagnosis</source>
            <translation>Autodiagnoza</translation>
        </message>
        <message>
            <source>SW</source>
            <translation>SW</translation>
        </message>
        <message>
            <source>Ident</source>
            <translation>Identyfikacja</translation>
        </message>
        <message>
            <source>Disconnect</source>
            <translation>Rozłączony</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CNoxSettingsFile</name>
        <message>
            <source>File %1 cannot be used: %2.</source>
            <translation>Plik %1 nie może być użyty: %2.</translation>
        </message>
    </context>
    <context>
        <name>NNOX::CYearWrite</name>
        <message>
            <source>At %1 mg/m³, the NOx alarm value was exceeds yesterday.</source>
            <extracomment>Don&apos;t change x to lower.</extracomment>
            <translation>Wczoraj przekroczono wartość alarmową NOx: %1 mg/m³.</translation>
        </message>
        <message>
            <source>%1h exceeds the alarm time.</source>
            <translation>%1 h przekracza czas alarmu.</translation>
        </message>
        <message>
            <source>%1h exceeds the warning time.</source>
            <translation>%1 h przekracza czas ostrzeżenia.</translation>
        </message>
        <message>
            <source>At %1 mg/m³, the NOx warning value was exceeds yesterday.</source>
            <extracomment>Don&apos;t change x to lower.</extracomment>
            <translation>Wczoraj przekroczono wartość ostrzegawczą NOx: %1 mg/m³.</translation>
        </message>
        <message>
            <source>File %1 has error %2.</source>
            <translation>Plik %1 ma błąd %2.</translation>
        </message>
        <message numerus="yes">
            <source>The file %1 has %n integrity issues.</source>
            <translation>
                <numerusform>Plik %1 ma %n problem z integralnością.</numerusform>
                <numerusform>Plik %1 ma %n problemy z integralnością.</numerusform>
                <numerusform>Plik %1 ma %n problemów z integralnością.</numerusform>
            </translation>
        </message>
        <message>
            <source>The archive %1 could not be written.</source>
            <translation>Nie można zapisać archiwum %1.</translation>
        </message>
        <message>
            <source>Day %1 not archived: %2 already ends on %3.</source>
            <translation>Dzień %1 nie został zarchiwizowany: %2 kończy się już %3.</translation>
        </message>
    </context>
    <context>
        <name>NPlatform::CSourceCard</name>
        <message>
            <source>The SD card was taken out during the copy.</source>
            <translation>Karta SD została wyjęta podczas kopiowania.</translation>
        </message>
        <message>
            <source>Another SD card was put in during the copy.</source>
            <translation>Podczas kopiowania włożono inną kartę SD.</translation>
        </message>
    </context>
    <context>
        <name>NPlatform::CStoredFile</name>
        <message>
            <source>ok</source>
            <translation>w porządku</translation>
        </message>
        <message>
            <source>missing</source>
            <translation>brak</translation>
        </message>
        <message>
            <source>not a regular file</source>
            <translation>nie jest zwykłym plikiem</translation>
        </message>
        <message>
            <source>larger than %1 KiB</source>
            <translation>większy niż %1 KiB</translation>
        </message>
        <message>
            <source>a dangling link</source>
            <translation>martwe dowiązanie</translation>
        </message>
        <message>
            <source>cannot be read</source>
            <translation>nie można odczytać</translation>
        </message>
    </context>
    <context>
        <name>NRYX</name>
        <message>
            <source>The controller did not answer: whether it took the value is unknown.</source>
            <translation>Sterownik nie odpowiedział: nie wiadomo, czy przyjął wartość.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CAdjustmentOutputValues</name>
        <message>
            <source>Clear all selections.</source>
            <translation>Wyczyść cały wybór.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CAnglesBarChart</name>
        <message>
            <source>Firing Angles Drift</source>
            <translation>Dryft kątów zapłonu</translation>
        </message>
        <message>
            <source>Live firing angles data as received from the device. The variance of invidual cylinders from the global timing point is shown.</source>
            <comment>WhatsThis</comment>
            <translation>Bieżące dane kątów zapłonu odebrane z urządzenia. Pokazano odchylenie poszczególnych cylindrów od globalnego punktu zapłonu.</translation>
        </message>
        <message>
            <source>Relative Angle [°CRANK]</source>
            <translation>Kąt względny [°OWK]</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CAnglesPopup</name>
        <message>
            <source>Angles Representation</source>
            <translation>Sposób przedstawienia kątów</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CDiagnosticPage</name>
        <message>
            <source>Diagnosis</source>
            <translation>Diagnoza</translation>
        </message>
        <message>
            <source>not available</source>
            <translation>niedostępne</translation>
        </message>
        <message>
            <source>°C</source>
            <translation>°C</translation>
        </message>
        <message>
            <source>°F</source>
            <translation>°F</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CFiringAnglesTrace</name>
        <message>
            <source>Zoom out from chart.</source>
            <translation>Pomniejsz wykres.</translation>
        </message>
        <message>
            <source>Firing Angle Recording
Reading the data failed!</source>
            <translation>Zapis kątów zapłonu
Odczyt danych nie powiódł się!</translation>
        </message>
        <message>
            <source>Global Timing</source>
            <translation>Globalny punkt zapłonu</translation>
        </message>
        <message>
            <source>Initializing Graph with Global Timing  ...</source>
            <translation>Inicjalizacja wykresu globalnego punktu zapłonu ...</translation>
        </message>
        <message>
            <source>G. Timing</source>
            <translation>G. punkt zapł.</translation>
        </message>
        <message>
            <source>Firing Angles Recording</source>
            <translation>Zapis kątów zapłonu</translation>
        </message>
        <message>
            <source>Relative Angle [°CRANK]</source>
            <translation>Kąt względny [°OWK]</translation>
        </message>
        <message>
            <source>Recording of firing angle data extracted from a database on a SD card. This chart is static, i.e. not actualization with live data takes place.</source>
            <translation>Zapis danych kątów zapłonu z bazy danych na karcie SD. Wykres jest statyczny, tzn. nie jest aktualizowany danymi bieżącymi.</translation>
        </message>
        <message>
            <source>Initializing Graph with Firing Angles ...</source>
            <translation>Inicjalizacja wykresu kątów zapłonu ...</translation>
        </message>
        <message>
            <source>Out %1</source>
            <translation>Wyj. %1</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CFiringAnglesTrend</name>
        <message>
            <source>Firing Angles</source>
            <translation>Kąty zapłonu</translation>
        </message>
        <message>
            <source>Relative Angle [°CRANK]</source>
            <translation>Kąt względny [°OWK]</translation>
        </message>
        <message>
            <source>Live firing angles data as received from the device. The chart shows the absolute angle values in degree.</source>
            <translation>Bieżące dane kątów zapłonu odebrane z urządzenia. Wykres pokazuje bezwzględne wartości kątów w stopniach.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CMissfirePage</name>
        <message>
            <source>Misfires</source>
            <translation>Wypadania zapłonu</translation>
        </message>
        <message>
            <source>Occurrence of misfires in primary and secondary ignition circuits.&lt;br/&gt; Once misfires have occured and the output status flag is set, the status display turns red. If misfires have been detected but no status flag has been set, the status display turns yellow. A white display indicates that misfire detection is not enabled. Please consider your user manual why this could be the case.&lt;br/&gt;Counters can be reseted via RYXT.</source>
            <translation>Występowanie wypadania zapłonów w pierwotnym i wtórnym obwodzie zapłonowym.&lt;br/&gt; Gdy wystąpiły wypadania zapłonów i ustawiono flagę stanu wyjścia, wskaźnik stanu zmienia kolor na czerwony. Jeśli wykryto wypadania zapłonów, ale nie ustawiono flagi stanu, wskaźnik zmienia kolor na żółty. Biały wskaźnik oznacza, że wykrywanie wypadania zapłonów nie jest włączone. Możliwe przyczyny opisuje instrukcja obsługi.&lt;br/&gt;Liczniki można wyzerować przez RYXT.</translation>
        </message>
        <message>
            <source>Cyl.</source>
            <translation>Cyl.</translation>
        </message>
        <message>
            <source>Out.</source>
            <translation>Wyj.</translation>
        </message>
        <message>
            <source>Primary</source>
            <translation>Pierwotny</translation>
        </message>
        <message>
            <source>Secondary</source>
            <translation>Wtórny</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>Otwarty</translation>
        </message>
        <message>
            <source>Short</source>
            <translation>Zwarcie</translation>
        </message>
        <message>
            <source>Do you want to reset the misfire counters on this device?</source>
            <translation>Czy chcesz wyzerować liczniki wypadania zapłonów tego urządzenia?</translation>
        </message>
        <message>
            <source>The controller did not reset the misfire counters.</source>
            <translation>Sterownik nie wyzerował liczników wypadania zapłonów.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::COverviewCharts</name>
        <message>
            <source>Ignition Data</source>
            <translation>Dane zapłonu</translation>
        </message>
        <message>
            <source>Secondary
Voltage
[kV]</source>
            <translation>Napięcie
wtórne
[kV]</translation>
        </message>
        <message>
            <source>Live data of the estimated secondary voltage as received from the device. The variance of invidual cylinders from the global timing point is shown.</source>
            <translation>Bieżące dane szacowanego napięcia wtórnego odebrane z urządzenia. Pokazano odchylenie poszczególnych cylindrów od globalnego punktu zapłonu.</translation>
        </message>
        <message>
            <source>Spark
Duration
[µs]</source>
            <translation>Czas
iskrzenia
[µs]</translation>
        </message>
        <message>
            <source>Live data of the spark duration as received from the device. The variance of invidual cylinders is shown.</source>
            <translation>Bieżące dane czasu iskrzenia odebrane z urządzenia. Pokazano odchylenie poszczególnych cylindrów.</translation>
        </message>
        <message>
            <source>Energy
Output
[mJ]</source>
            <translation>Energia
oddana
[mJ]</translation>
        </message>
        <message>
            <source>Live data of the output energy as received from the device. The variance of invidual cylinders is shown.</source>
            <translation>Bieżące dane oddanej energii odebrane z urządzenia. Pokazano odchylenie poszczególnych cylindrów.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CPlotSubmenu</name>
        <message>
            <source>Trends</source>
            <translation>Trendy</translation>
        </message>
        <message>
            <source>Firing Angles</source>
            <translation>Kąty zapłonu</translation>
        </message>
        <message>
            <source>Display current trend of firing angles.</source>
            <translation>Wyświetl bieżący przebieg kątów zapłonu.</translation>
        </message>
        <message>
            <source>High Voltages</source>
            <translation>Wysokie napięcia</translation>
        </message>
        <message>
            <source>Display current secondary voltage estimation.</source>
            <translation>Wyświetl bieżące oszacowanie napięcia wtórnego.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CRyxOverviewPage</name>
        <message>
            <source>Shows the Ignition Controller Overview and there status.</source>
            <translation>Pokazuje przegląd sterowników zapłonu i ich stan.</translation>
        </message>
        <message>
            <source>Overview</source>
            <translation>Przegląd</translation>
        </message>
        <message>
            <source>Pickup</source>
            <translation>Czujnik</translation>
        </message>
        <message>
            <source>If there are pickup signals detected, the status display to the left turns &lt;font color=green&gt;green&lt;/font&gt;</source>
            <translation>Po wykryciu sygnałów czujnika wskaźnik stanu po lewej zmienia kolor na &lt;font color=green&gt;zielony&lt;/font&gt;</translation>
        </message>
        <message>
            <source>Ignition Outputs</source>
            <translation>Wyjścia zapłonowe</translation>
        </message>
        <message>
            <source>State of the ignition outputs.&lt;br/&gt;If there is no firing detected, the status display to the left turns &lt;font color=grey&gt;grey&lt;/font&gt;.&lt;br/&gt;When firing without any errors is detected, the status display turns &lt;font color=green&gt;green&lt;/font&gt;.&lt;br/&gt;If missfires occur, the status display turns &lt;font color=red&gt;red&lt;/font&gt; and then &lt;font color=gold&gt;yellow&lt;/font&gt; when no further firing is detected. To reset a &lt;font color=gold&gt;yellow&lt;/font&gt; or &lt;font color=red&gt;red&lt;/font&gt; status display the missfire counters have to be reseted</source>
            <translation>Stan wyjść zapłonowych.&lt;br/&gt;Jeśli nie wykryto zapłonu, wskaźnik stanu po lewej zmienia kolor na &lt;font color=grey&gt;szary&lt;/font&gt;.&lt;br/&gt;Po wykryciu zapłonu bez błędów wskaźnik zmienia kolor na &lt;font color=green&gt;zielony&lt;/font&gt;.&lt;br/&gt;Przy wypadaniu zapłonów wskaźnik zmienia kolor na &lt;font color=red&gt;czerwony&lt;/font&gt;, a potem na &lt;font color=gold&gt;żółty&lt;/font&gt;, gdy nie wykryto dalszego zapłonu. Aby zresetować &lt;font color=gold&gt;żółty&lt;/font&gt; lub &lt;font color=red&gt;czerwony&lt;/font&gt; wskaźnik, należy wyzerować liczniki wypadania zapłonów</translation>
        </message>
        <message>
            <source>Ignition Enabled</source>
            <translation>Zapłon włączony</translation>
        </message>
        <message>
            <source>The status display turns &lt;font color=green&gt;green&lt;/font&gt; if the ignition is enabled</source>
            <translation>Wskaźnik stanu zmienia kolor na &lt;font color=green&gt;zielony&lt;/font&gt;, gdy zapłon jest włączony</translation>
        </message>
        <message>
            <source>System</source>
            <translation>System</translation>
        </message>
        <message>
            <source>System status.&lt;br/&gt;A &lt;font color=green&gt;green&lt;/font&gt; status display indicates a properly running system.&lt;br/&gt;A &lt;font color=gold&gt;yellow&lt;/font&gt; status display indicated system warnings.&lt;br/&gt;A &lt;font color=red&gt;red&lt;/font&gt; status display indicates system errors. On occured errors the control unit will go into a safe state and stop all hazardous operations</source>
            <translation>Stan systemu.&lt;br/&gt;&lt;font color=green&gt;Zielony&lt;/font&gt; wskaźnik oznacza prawidłowo działający system.&lt;br/&gt;&lt;font color=gold&gt;Żółty&lt;/font&gt; wskaźnik oznacza ostrzeżenia systemowe.&lt;br/&gt;&lt;font color=red&gt;Czerwony&lt;/font&gt; wskaźnik oznacza błędy systemowe. Po wystąpieniu błędów sterownik przechodzi w stan bezpieczny i zatrzymuje wszystkie niebezpieczne operacje</translation>
        </message>
        <message>
            <source>GPO</source>
            <translation>GPO</translation>
        </message>
        <message>
            <source>General purpose output.&lt;br/&gt;This status display indicates the state of the GPO which is configured via RYXT</source>
            <translation>Wyjście ogólnego przeznaczenia.&lt;br/&gt;Ten wskaźnik pokazuje stan GPO konfigurowanego przez RYXT</translation>
        </message>
        <message>
            <source>Schedule name</source>
            <translation>Nazwa planu</translation>
        </message>
        <message>
            <source>Ignition Time</source>
            <translation>Czas zapłonu</translation>
        </message>
        <message>
            <source>Global timing point</source>
            <translation>Globalny punkt zapłonu</translation>
        </message>
        <message>
            <source>Spark Plugs</source>
            <translation>Świece zapłonowe</translation>
        </message>
        <message>
            <source>Operating hours of the spark plugs</source>
            <translation>Godziny pracy świec zapłonowych</translation>
        </message>
        <message>
            <source>h</source>
            <translation>h</translation>
        </message>
        <message>
            <source>Pickup Redudancy</source>
            <translation>Redundancja czujników</translation>
        </message>
        <message>
            <source>State of the pickup redudancy:&lt;br/&gt;&lt;table text-align=&quot;left|left|left&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=grey&gt; &lt;b&gt;Gray&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;  &lt;td&gt; - &lt;/td&gt; &lt;td&gt;Disabled.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=gold&gt; &lt;b&gt;Yellow&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt; &lt;td&gt;Enabled.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=green&gt;&lt;b&gt;Green&lt;/b&gt;&lt;/font&gt;&lt;/td&gt; &lt;td&gt; - &lt;/td&gt; &lt;td&gt;Activ&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
            <translation>Stan redundancji czujników:&lt;br/&gt;&lt;table text-align=&quot;left|left|left&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=grey&gt; &lt;b&gt;Szary&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;  &lt;td&gt; - &lt;/td&gt; &lt;td&gt;Wyłączona.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=gold&gt; &lt;b&gt;Żółty&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt; &lt;td&gt;Włączona.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=green&gt;&lt;b&gt;Zielony&lt;/b&gt;&lt;/font&gt;&lt;/td&gt; &lt;td&gt; - &lt;/td&gt; &lt;td&gt;Aktywna&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
        </message>
        <message>
            <source>State of the pickup set %1:&lt;br/&gt;&lt;table text-align=&quot;left|left|left&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=grey&gt; &lt;b&gt;Gray&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;  &lt;td&gt; - &lt;/td&gt; &lt;td&gt;No signals.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=gold&gt; &lt;b&gt;Yellow&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt; &lt;td&gt;Synchronization.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=green&gt;&lt;b&gt;Green&lt;/b&gt;&lt;/font&gt;&lt;/td&gt; &lt;td&gt; - &lt;/td&gt; &lt;td&gt;Operation&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
            <translation>Stan zestawu czujników %1:&lt;br/&gt;&lt;table text-align=&quot;left|left|left&quot;&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=grey&gt; &lt;b&gt;Szary&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;  &lt;td&gt; - &lt;/td&gt; &lt;td&gt;Brak sygnałów.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=gold&gt; &lt;b&gt;Żółty&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;td&gt; - &lt;/td&gt; &lt;td&gt;Synchronizacja.&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font color=green&gt;&lt;b&gt;Zielony&lt;/b&gt;&lt;/font&gt;&lt;/td&gt; &lt;td&gt; - &lt;/td&gt; &lt;td&gt;Praca&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
        </message>
        <message>
            <source>Pickup Set 1</source>
            <translation>Zestaw czujników 1</translation>
        </message>
        <message>
            <source>Pickup Set 2</source>
            <translation>Zestaw czujników 2</translation>
        </message>
        <message>
            <source>RPM</source>
            <translation>obr/min</translation>
        </message>
        <message>
            <source>BTDC</source>
            <translation>przed GMP</translation>
        </message>
        <message>
            <source>ATDC</source>
            <translation>po GMP</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CRyxTraceBase</name>
        <message>
            <source>Display whole chart.</source>
            <translation>Pokaż cały wykres.</translation>
        </message>
        <message>
            <source>Zoom into chart.</source>
            <translation>Powiększ wykres.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CSecondaryVoltageTrace</name>
        <message>
            <source>Zoom out of chart.</source>
            <translation>Pomniejsz wykres.</translation>
        </message>
        <message>
            <source>Secondary Voltages Recording</source>
            <translation>Zapis napięć wtórnych</translation>
        </message>
        <message>
            <source>Voltage [kV]</source>
            <translation>Napięcie [kV]</translation>
        </message>
        <message>
            <source>Recording of secondary voltage data extracted from a database on a SD card. This chart is static, i.e. not actualization with live data takes place.</source>
            <translation>Zapis danych napięcia wtórnego z bazy danych na karcie SD. Wykres jest statyczny, tzn. nie jest aktualizowany danymi bieżącymi.</translation>
        </message>
        <message>
            <source>Secondary Voltage Recording
Reading the data failed!</source>
            <translation>Zapis napięcia wtórnego
Odczyt danych nie powiódł się!</translation>
        </message>
        <message>
            <source>Initializing Graph with Secondary Voltages ...</source>
            <translation>Inicjalizacja wykresu napięć wtórnych ...</translation>
        </message>
        <message>
            <source>Cylinder %1</source>
            <translation>Cylinder %1</translation>
        </message>
        <message>
            <source>Cyl. %1</source>
            <translation>Cyl. %1</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CSecondaryVoltageTrend</name>
        <message>
            <source>Secondary Voltage</source>
            <translation>Napięcie wtórne</translation>
        </message>
        <message>
            <source>Voltage [kV]</source>
            <translation>Napięcie [kV]</translation>
        </message>
        <message>
            <source>Live voltage data as received from the device. The chart shows the estimated values in kilo volts.</source>
            <translation>Bieżące dane napięcia odebrane z urządzenia. Wykres pokazuje szacowane wartości w kilowoltach.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CSpeedTrace</name>
        <message>
            <source>Zoom out from chart.</source>
            <translation>Pomniejsz wykres.</translation>
        </message>
        <message>
            <source>Speed Recording</source>
            <translation>Zapis prędkości obrotowej</translation>
        </message>
        <message>
            <source>RPM</source>
            <translation>obr/min</translation>
        </message>
        <message>
            <source>Recording of speed data extracted from a Database on a SD card. This chart is static, i.e. not actualization with live data takes place.</source>
            <translation>Zapis danych prędkości obrotowej z bazy danych na karcie SD. Wykres jest statyczny, tzn. nie jest aktualizowany danymi bieżącymi.</translation>
        </message>
        <message>
            <source>Speed Recording
Reading the data failed!</source>
            <translation>Zapis prędkości obrotowej
Odczyt danych nie powiódł się!</translation>
        </message>
        <message>
            <source>Speed</source>
            <translation>Prędkość obrotowa</translation>
        </message>
        <message>
            <source>Initializing Graph with Speed ...</source>
            <translation>Inicjalizacja wykresu prędkości obrotowej ...</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetAdjustmentAngles</name>
        <message>
            <source>Timing Adjustment</source>
            <translation>Korekta punktu zapłonu</translation>
        </message>
        <message>
            <source>ADV</source>
            <translation>WCZ.</translation>
        </message>
        <message>
            <source>RET</source>
            <translation>PÓŹN.</translation>
        </message>
        <message>
            <source>BTDC</source>
            <translation>przed GMP</translation>
        </message>
        <message>
            <source>ATDC</source>
            <translation>po GMP</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetAdjustmentEnergy</name>
        <message>
            <source>Energy Adjustments</source>
            <translation>Regulacja energii</translation>
        </message>
        <message>
            <source>Schedule A - %1</source>
            <translation>Plan A - %1</translation>
        </message>
        <message>
            <source>Schedule B - %1</source>
            <translation>Plan B - %1</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetAdjustmentIndiTiming</name>
        <message>
            <source>Cylinder Individual Offsets</source>
            <translation>Przesunięcia cylindrów</translation>
        </message>
        <message>
            <source>Set cylinder individual angle offsets.</source>
            <translation>Ustaw indywidualne przesunięcia kątów cylindrów.</translation>
        </message>
        <message>
            <source>Output %1 timing adjustment</source>
            <translation>Regulacja punktu zapłonu wyjścia %1</translation>
        </message>
        <message>
            <source>Change the selected values in %1 degree steps.</source>
            <translation>Zmieniaj wybrane wartości w krokach co %1 stopni.</translation>
        </message>
        <message>
            <source>Reverse the selection of the output group %1.</source>
            <translation>Odwróć wybór grupy wyjść %1.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetAdjustmentOperatingHours</name>
        <message>
            <source>Operating Hours</source>
            <translation>Godziny pracy</translation>
        </message>
        <message>
            <source>The value could not be set due to a connection error.</source>
            <translation>Nie można ustawić wartości z powodu błędu połączenia.</translation>
        </message>
        <message>
            <source>h</source>
            <translation>h</translation>
        </message>
        <message>
            <source>Reset the engine hours to 0?</source>
            <translation>Ustawić godziny pracy silnika na 0?</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetAdjustmentReset</name>
        <message>
            <source>Reset Position</source>
            <translation>Resetuj położenie</translation>
        </message>
        <message>
            <source>RET</source>
            <translation>PÓŹN.</translation>
        </message>
        <message>
            <source>ADV</source>
            <translation>WCZ.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetAdjustmentSelftest</name>
        <message>
            <source>The cycle time could not be read from the controller. Use the default cycle time of %1 ms?</source>
            <translation>Nie można odczytać czasu cyklu ze sterownika. Użyć domyślnego czasu cyklu %1 ms?</translation>
        </message>
        <message>
            <source>Selftest</source>
            <translation>Autotest</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Start</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Stop</translation>
        </message>
        <message>
            <source>Cylinder</source>
            <translation>Cylinder</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Wyjście</translation>
        </message>
        <message>
            <source>ALL</source>
            <translation>WSZ.</translation>
        </message>
        <message>
            <source>Unlimited</source>
            <translation>Bez ograniczeń</translation>
        </message>
        <message>
            <source>&lt;font size=5 color=red&gt;&lt;b&gt; Caution !&lt;/b&gt;&lt;/font&gt; &lt;br&gt;In using the self test feature it is critical that the fuel to the engine has been shut off and the engine is purged of any fuel gas. Failure to do this could result in damage to equipment and nearby personnel!&lt;br/&gt;Are you aware of the the &lt;b&gt;risks&lt;/b&gt; and ready to continue?</source>
            <translation>&lt;font size=5 color=red&gt;&lt;b&gt; Uwaga !&lt;/b&gt;&lt;/font&gt; &lt;br&gt;Przy autoteście dopływ paliwa do silnika musi być odcięty, a silnik przedmuchany z gazu paliwowego. W przeciwnym razie może dojść do uszkodzenia urządzeń i obrażeń osób w pobliżu!&lt;br/&gt;Czy znasz &lt;b&gt;ryzyko&lt;/b&gt; i chcesz kontynuować?</translation>
        </message>
        <message>
            <source>The controller did not take the cycle time.</source>
            <translation>Sterownik nie przyjął czasu cyklu.</translation>
        </message>
        <message>
            <source>The controller did not start the self test.</source>
            <translation>Sterownik nie uruchomił autotestu.</translation>
        </message>
        <message>
            <source>The controller did not stop the self test.</source>
            <translation>Sterownik nie zatrzymał autotestu.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetAdjustmentVoltage</name>
        <message>
            <source>Voltage Calibration</source>
            <translation>Kalibracja napięcia</translation>
        </message>
        <message>
            <source>Calibrate the estimation of output&apos;s secondary voltage.</source>
            <translation>Kalibruj oszacowanie napięcia wtórnego wyjścia.</translation>
        </message>
        <message>
            <source>Output %1 voltage calibration </source>
            <translation>Kalibracja napięcia wyjścia %1 </translation>
        </message>
        <message>
            <source>Change the selected values in %1 steps.</source>
            <translation>Zmieniaj wybrane wartości w krokach co %1.</translation>
        </message>
        <message>
            <source>Toggle selection from the output group %1.</source>
            <translation>Przełącz wybór z grupy wyjść %1.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetBrieflyPage</name>
        <message>
            <source>Ignition</source>
            <translation>Zapłon</translation>
        </message>
        <message>
            <source>&lt;h2&gt;A brief ignition overview.&lt;/h2&gt;&lt;p&gt;The status display provides information on misfires for each cylinder.&lt;ul&gt;&lt;li&gt;&lt;font color=gray&gt;Gray&lt;/font&gt; : No misfires recorded.&lt;/li&gt;&lt;li&gt;&lt;font color=orange&gt;Yellow&lt;/font&gt; : There were previous misfires, but there are no more misfires at present.&lt;/li&gt;&lt;li&gt;&lt;font color=blue&gt;Blue&lt;/font&gt; : There is a misfire due to an open line.&lt;/li&gt;&lt;li&gt;&lt;font color=red&gt;Red&lt;/font&gt; : There is a misfire due to a short circuit.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</source>
            <translation>&lt;h2&gt;Krótki przegląd zapłonu.&lt;/h2&gt;&lt;p&gt;Wskaźnik stanu informuje o wypadaniu zapłonów w każdym cylindrze.&lt;ul&gt;&lt;li&gt;&lt;font color=gray&gt;Szary&lt;/font&gt; : Nie zarejestrowano wypadania zapłonów.&lt;/li&gt;&lt;li&gt;&lt;font color=orange&gt;Żółty&lt;/font&gt; : Wcześniej wystąpiły wypadania zapłonów, obecnie nie występują.&lt;/li&gt;&lt;li&gt;&lt;font color=blue&gt;Niebieski&lt;/font&gt; : Wypadanie zapłonu z powodu przerwanego przewodu.&lt;/li&gt;&lt;li&gt;&lt;font color=red&gt;Czerwony&lt;/font&gt; : Wypadanie zapłonu z powodu zwarcia.&lt;/li&gt;&lt;/ul&gt;&lt;/p&gt;</translation>
        </message>
        <message>
            <source>Cyl.</source>
            <translation>Cyl.</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Wyjście</translation>
        </message>
        <message>
            <source>Angle[°TDC];Duration[µs];Energy[mJ]</source>
            <translation>Kąt[°GMP];Czas[µs];Energia[mJ]</translation>
        </message>
        <message>
            <source>Angle[°CRANK]</source>
            <translation>Kąt[°OWK]</translation>
        </message>
        <message>
            <source>Angle[°TDC]</source>
            <translation>Kąt[°GMP]</translation>
        </message>
        <message>
            <source>Do you want to reset the misfire counters on this device?</source>
            <translation>Czy chcesz wyzerować liczniki wypadania zapłonów tego urządzenia?</translation>
        </message>
        <message>
            <source>The controller did not reset the misfire counters.</source>
            <translation>Sterownik nie wyzerował liczników wypadania zapłonów.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetEnergyPage</name>
        <message>
            <source>Energy</source>
            <translation>Energia</translation>
        </message>
        <message>
            <source>Spark duration and energy outputs of the output banks.&lt;br/&gt;The values can be used to detect possible wear of the spark plugs.</source>
            <comment>WhatsThis</comment>
            <translation>Czas iskrzenia i oddane energie banków wyjść.&lt;br/&gt;Wartości można wykorzystać do wykrycia możliwego zużycia świec zapłonowych.</translation>
        </message>
        <message>
            <source>Cyl.</source>
            <translation>Cyl.</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Wyjście</translation>
        </message>
        <message>
            <source>Spark
Duration
[µs]</source>
            <translation>Czas
iskrzenia
[µs]</translation>
        </message>
        <message>
            <source>Energy
Output
[mJ]</source>
            <translation>Energia
oddana
[mJ]</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetFiringAnglePage</name>
        <message>
            <source>Firing Angle</source>
            <translation>Kąt zapłonu</translation>
        </message>
        <message>
            <source>The firing angles are displayed in °CRANKSHAFT for each output of the ignition controller.</source>
            <comment>WhatsThis</comment>
            <translation>Kąty zapłonu są wyświetlane w °OWK dla każdego wyjścia sterownika zapłonu.</translation>
        </message>
        <message>
            <source>Cyl.</source>
            <translation>Cyl.</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Wyjście</translation>
        </message>
        <message>
            <source>Firing Angle [°CRANK]</source>
            <translation>Kąt zapłonu [°OWK]</translation>
        </message>
        <message>
            <source>BTDC</source>
            <translation>przed GMP</translation>
        </message>
        <message>
            <source>ATDC</source>
            <translation>po GMP</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetIgnitionPage</name>
        <message>
            <source>Ignition</source>
            <translation>Zapłon</translation>
        </message>
        <message>
            <source>The estimated ignition voltage is displayed individually for every ignition output of the ignition controller.&lt;br/&gt;The status display provides information on misfires for each cylinder.&lt;br/&gt;– Gray – No misfires recorded.&lt;br/&gt;– Yellow – There were previous misfires, but there are no more misfires at present.&lt;br/&gt;– Red – Misfires occurred and there is no warning or error status.</source>
            <comment>WhatsThis</comment>
            <translation>Szacowane napięcie zapłonu jest wyświetlane osobno dla każdego wyjścia zapłonowego sterownika zapłonu.&lt;br/&gt;Wskaźnik stanu informuje o wypadaniu zapłonów w każdym cylindrze.&lt;br/&gt;– Szary – Nie zarejestrowano wypadania zapłonów.&lt;br/&gt;– Żółty – Wcześniej wystąpiły wypadania zapłonów, obecnie nie występują.&lt;br/&gt;– Czerwony – Wystąpiły wypadania zapłonów i nie ma stanu ostrzeżenia ani błędu.</translation>
        </message>
        <message>
            <source>Cyl.</source>
            <translation>Cyl.</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>Wyjście</translation>
        </message>
        <message>
            <source>Secondary
Voltage
[kV]</source>
            <translation>Napięcie
wtórne
[kV]</translation>
        </message>
        <message>
            <source>Misfire</source>
            <translation>Wypadanie
zapłonu</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetInfoPage</name>
        <message>
            <source>Information</source>
            <translation>Informacja</translation>
        </message>
        <message>
            <source>Hardware</source>
            <translation>Sprzęt</translation>
        </message>
        <message>
            <source>Device ID</source>
            <translation>ID urządzenia</translation>
        </message>
        <message>
            <source>Revision</source>
            <translation>Rewizja</translation>
        </message>
        <message>
            <source>Serial Number</source>
            <translation>Numer seryjny</translation>
        </message>
        <message>
            <source>Arrangement</source>
            <translation>Układ</translation>
        </message>
        <message>
            <source>Software Version</source>
            <translation>Wersja oprogramowania</translation>
        </message>
        <message>
            <source>Bootloader</source>
            <translation>Bootloader</translation>
        </message>
        <message>
            <source>Firmware</source>
            <translation>Oprogramowanie układowe</translation>
        </message>
        <message>
            <source>Coil Data</source>
            <translation>Dane cewek</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nazwa</translation>
        </message>
        <message>
            <source>Version</source>
            <translation>Wersja</translation>
        </message>
        <message>
            <source>not available</source>
            <translation>niedostępne</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetRyxMainmenu</name>
        <message>
            <source>Main Menu</source>
            <translation>Menu główne</translation>
        </message>
        <message>
            <source>Overview</source>
            <translation>Przegląd</translation>
        </message>
        <message>
            <source>Go to the overview page.</source>
            <comment>WhatsThis</comment>
            <translation>Przejdź do strony przeglądu.</translation>
        </message>
        <message>
            <source>Timing</source>
            <translation>Punkt zapłonu</translation>
        </message>
        <message>
            <source>Detailed information about the ignition timing</source>
            <comment>WhatsThis</comment>
            <translation>Szczegółowe informacje o punkcie zapłonu</translation>
        </message>
        <message>
            <source>Ignition</source>
            <translation>Zapłon</translation>
        </message>
        <message>
            <source>Briefly information about the ignition</source>
            <comment>WhatsThis</comment>
            <translation>Krótka informacja o zapłonie</translation>
        </message>
        <message>
            <source>Detailed information about the ignition</source>
            <comment>WhatsThis</comment>
            <translation>Szczegółowe informacje o zapłonie</translation>
        </message>
        <message>
            <source>Energy</source>
            <translation>Energia</translation>
        </message>
        <message>
            <source>Detailed information about voltages, energy outputs and spark plug durations</source>
            <comment>WhatsThis</comment>
            <translation>Szczegółowe informacje o napięciach, oddanych energiach i czasach iskrzenia</translation>
        </message>
        <message>
            <source>Firing Angle</source>
            <translation>Kąt zapłonu</translation>
        </message>
        <message>
            <source>Detailed information about firing angles</source>
            <comment>WhatsThis</comment>
            <translation>Szczegółowe informacje o kątach zapłonu</translation>
        </message>
        <message>
            <source>Adjustments</source>
            <translation>Regulacje</translation>
        </message>
        <message>
            <source>Set timing correction, spark duration and intensity</source>
            <comment>WhatsThis</comment>
            <translation>Ustaw korekcję punktu zapłonu, czas iskrzenia i intensywność</translation>
        </message>
        <message>
            <source>Trends</source>
            <translation>Trendy</translation>
        </message>
        <message>
            <source>Plots of logged data</source>
            <comment>WhatsThis</comment>
            <translation>Wykresy zapisanych danych</translation>
        </message>
        <message>
            <source>Message Log</source>
            <translation>Komunikaty</translation>
        </message>
        <message>
            <source>RYX Message Log</source>
            <comment>WhatsThis</comment>
            <translation>Dziennik komunikatów RYX</translation>
        </message>
        <message>
            <source>Diagnosis</source>
            <translation>Diagnoza</translation>
        </message>
        <message>
            <source>Detailed information about the connected control unit&apos;s hardware sensor data</source>
            <comment>WhatsThis</comment>
            <translation>Szczegółowe informacje o danych czujników sprzętowych podłączonego sterownika</translation>
        </message>
        <message>
            <source>Information</source>
            <translation>Informacja</translation>
        </message>
        <message>
            <source>Detailed information about the connected control unit&apos;s hard- and software</source>
            <comment>WhatsThis</comment>
            <translation>Szczegółowe informacje o sprzęcie i oprogramowaniu podłączonego sterownika</translation>
        </message>
    </context>
    <context>
        <name>NRYX::CWidgetTimingPage</name>
        <message>
            <source>Timing</source>
            <translation>Punkt zapłonu</translation>
        </message>
        <message>
            <source>ADV</source>
            <translation>WCZ.</translation>
        </message>
        <message>
            <source>RET</source>
            <translation>PÓŹN.</translation>
        </message>
        <message>
            <source>BTDC</source>
            <translation>przed GMP</translation>
        </message>
        <message>
            <source>ATDC</source>
            <translation>po GMP</translation>
        </message>
    </context>
    <context>
        <name>NRYX::NMessageLog::CMessageLogBuffer</name>
        <message>
            <source>Operating Hours</source>
            <translation>Godziny pracy</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Czas</translation>
        </message>
        <message>
            <source>Category</source>
            <translation>Kategoria</translation>
        </message>
        <message>
            <source>Message</source>
            <translation>Komunikat</translation>
        </message>
    </context>
    <context>
        <name>NRYX::NMessageLog::CMessageLogItem</name>
        <message>
            <source>not available</source>
            <translation>niedostępne</translation>
        </message>
        <message>
            <source>unknown message code %1</source>
            <translation>nieznany kod komunikatu %1</translation>
        </message>
    </context>
    <context>
        <name>NRYX::NRYX4::CMessageLogDialog</name>
        <message>
            <source>Actions</source>
            <translation>Akcje</translation>
        </message>
        <message>
            <source>The controller did not take the acknowledgement.</source>
            <translation>Sterownik nie przyjął potwierdzenia.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::NRYX4::CMessageLogPage</name>
        <message>
            <source>Message Log</source>
            <translation>Komunikaty</translation>
        </message>
        <message>
            <source>The message log could not be read.</source>
            <translation>Nie można odczytać dziennika komunikatów.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::NRYX4::CRyxStatusPage</name>
        <message>
            <source>State</source>
            <translation>Stan</translation>
        </message>
        <message>
            <source>No messages</source>
            <translation>Brak komunikatów</translation>
        </message>
        <message>
            <source>The state could not be read.</source>
            <translation>Nie można odczytać stanu.</translation>
        </message>
    </context>
    <context>
        <name>NRYX::NStatusMessageList::CStatusMessageList</name>
        <message>
            <source>Operating Hours</source>
            <translation>Godziny pracy</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>Czas</translation>
        </message>
        <message>
            <source>Status Message</source>
            <translation>Komunikat stanu</translation>
        </message>
    </context>
    <context>
        <name>NRYX::NUnits::CUnits</name>
        <message>
            <source>Temperature</source>
            <translation>Temperatura</translation>
        </message>
        <message>
            <source>Voltage</source>
            <translation>Napięcie</translation>
        </message>
        <message>
            <source>Power</source>
            <translation>Zasilanie</translation>
        </message>
        <message>
            <source>Rotational speed</source>
            <translation>Prędkość obrotowa</translation>
        </message>
    </context>
    <context>
        <name>NScreenSaver::CScreenSaverModeSlideShow</name>
        <message>
            <source>No pictures found.</source>
            <translation>Nie znaleziono obrazów.</translation>
        </message>
        <message>
            <source>Failed to play: %1</source>
            <translation>Nie udało się odtworzyć: %1</translation>
        </message>
        <message>
            <source>Failed to load: %1</source>
            <translation>Nie udało się wczytać: %1</translation>
        </message>
    </context>
    <context>
        <name>NTraces::CBackupProgressDialog</name>
        <message>
            <source>Backup</source>
            <translation>Kopia zapasowa</translation>
        </message>
        <message>
            <source>Backup of %1</source>
            <translation>Kopia zapasowa %1</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Anuluj</translation>
        </message>
        <message>
            <source>Files: %1 of %2</source>
            <translation>Pliki: %1 z %2</translation>
        </message>
        <message>
            <source>MB: %1 of %2</source>
            <translation>MB: %1 z %2</translation>
        </message>
    </context>
    <context>
        <name>NTraces::CTraceDataPage</name>
        <message>
            <source>Kept while being written: %1.
</source>
            <translation>Zachowane, bo trwa zapis: %1.
</translation>
        </message>
        <message>
            <source>Recorded Files</source>
            <translation>Zapisane pliki</translation>
        </message>
        <message>
            <source> Device     ID  Date       Time          Size  Logging</source>
            <translation> Urządz.    ID  Data       Czas          Rozm. Zapis</translation>
        </message>
        <message>
            <source>All dates,%1 Last 7 days,%1 Last 14 days,%1 Last 31 days,%2 Older than a year</source>
            <translation>Wszystkie,%1 Ostatnie 7 dni,%1 Ostatnie 14 dni,%1 Ostatnie 31 dni,%2 Starsze niż rok</translation>
        </message>
        <message>
            <source>All sizes,%2 &gt;= 400 Bytes,%1 &lt; 400 Bytes</source>
            <translation>Wszystkie,%2 &gt;= 400 bajtów,%1 &lt; 400 bajtów</translation>
        </message>
        <message>
            <source>All Devices</source>
            <translation>Wszystkie</translation>
        </message>
        <message>
            <source>All Nodes</source>
            <translation>Wszystkie</translation>
        </message>
        <message>
            <source>Failed to delete files!</source>
            <translation>Nie udało się usunąć plików!</translation>
        </message>
        <message>
            <source>The data cannot be restored after deleting.</source>
            <translation>Usuniętych danych nie można przywrócić.</translation>
        </message>
        <message>
            <source>Deleting %1 from %2 data files.
</source>
            <translation>Usuwanie %1 z %2 plików danych.
</translation>
        </message>
        <message>
            <source>Backup failed. Possible reasons:
1. You did not correctly select the destination folder.
2. You tried to backup the data to the source folder.
3. Copying files to the destination medium is not possible.</source>
            <translation>Tworzenie kopii nie powiodło się. Możliwe przyczyny:
1. Nie wybrano prawidłowo katalogu docelowego.
2. Próbowano zapisać kopię w katalogu źródłowym.
3. Kopiowanie plików na nośnik docelowy nie jest możliwe.</translation>
        </message>
        <message>
            <source>Backup incomplete: %1 of %2 File(s) copied.</source>
            <translation>Kopia niepełna: skopiowano %1 z %2 plików.</translation>
        </message>
        <message>
            <source>Backup successful: %1 File(s).</source>
            <translation>Kopia udana, plików: %1.</translation>
        </message>
        <message>
            <source>Backup successful: %1 File(s); %2 entries skipped that are not regular files.</source>
            <translation>Kopia udana, plików: %1; pominięto %2 wpisów, które nie są zwykłymi plikami.</translation>
        </message>
        <message>
            <source>Backup cancelled. No copy was kept.</source>
            <translation>Kopia przerwana. Nie zachowano żadnej kopii.</translation>
        </message>
        <message>
            <source>Backup failed: %1
No copy was kept.</source>
            <translation>Kopia nie powiodła się: %1
Nie zachowano żadnej kopii.</translation>
        </message>
    </context>
    <context>
        <name>NTraces::CTracesSubmenuBrisol</name>
        <message>
            <source>Recordings</source>
            <translation>Zapisy</translation>
        </message>
        <message>
            <source>Knocking</source>
            <translation>Stukanie</translation>
        </message>
        <message>
            <source>Line chart of recorded Knocking Intensity.</source>
            <translation>Wykres liniowy zapisanej intensywności spalania stukowego.</translation>
        </message>
        <message>
            <source>Analog Output</source>
            <translation>Wyj. analogowe</translation>
        </message>
        <message>
            <source>Line chart of recorded Analog Output.</source>
            <translation>Wykres liniowy zapisanego wyjścia analogowego.</translation>
        </message>
    </context>
    <context>
        <name>NTraces::CTracesSubmenuRyx</name>
        <message>
            <source>Recordings</source>
            <translation>Zapisy</translation>
        </message>
        <message>
            <source>Firing Angles</source>
            <translation>Kąty zapłonu</translation>
        </message>
        <message>
            <source>Display recorded data on firing angles.</source>
            <translation>Wyświetl zapisane dane kątów zapłonu.</translation>
        </message>
        <message>
            <source>Speed</source>
            <translation>Obroty</translation>
        </message>
        <message>
            <source>Display recorded data on speed.</source>
            <translation>Wyświetl zapisane dane prędkości obrotowej.</translation>
        </message>
        <message>
            <source>High Voltages</source>
            <translation>Wysokie napięcia</translation>
        </message>
        <message>
            <source>Display recorded data on secondary voltage.</source>
            <translation>Wyświetl zapisane dane napięcia wtórnego.</translation>
        </message>
    </context>
    <context>
        <name>NTraces::CTracesSubmenuVarnotek</name>
        <message>
            <source>Recordings</source>
            <translation>Zapisy</translation>
        </message>
        <message>
            <source>All Values</source>
            <translation>Wszystkie</translation>
        </message>
        <message>
            <source>Show all recorded sensor data at once.</source>
            <translation>Pokaż jednocześnie wszystkie zapisane dane czujników.</translation>
        </message>
        <message>
            <source>Group %1</source>
            <translation>Grupa %1</translation>
        </message>
        <message>
            <source>Show the record of a single sensor group.</source>
            <translation>Pokaż zapis pojedynczej grupy czujników.</translation>
        </message>
    </context>
    <context>
        <name>NUnits::CUnitCelsius</name>
        <message>
            <source>Celsius</source>
            <translation>Celsjusz</translation>
        </message>
        <message>
            <source>°C</source>
            <translation>°C</translation>
        </message>
    </context>
    <context>
        <name>NUnits::CUnitFahrenheit</name>
        <message>
            <source>Fahrenheit</source>
            <translation>Fahrenheit</translation>
        </message>
        <message>
            <source>°F</source>
            <translation>°F</translation>
        </message>
    </context>
    <context>
        <name>NUnits::CUnitKelvin</name>
        <message>
            <source>Kelvin</source>
            <translation>Kelwin</translation>
        </message>
        <message>
            <source>K</source>
            <translation>K</translation>
        </message>
    </context>
    <context>
        <name>NUnits::CUnitRpm</name>
        <message>
            <source>Revolutions per minute</source>
            <translation>Obroty na minutę</translation>
        </message>
        <message>
            <source>rpm</source>
            <translation>obr/min</translation>
        </message>
    </context>
    <context>
        <name>NUnits::CUnitVolt</name>
        <message>
            <source>Volt</source>
            <translation>Wolt</translation>
        </message>
        <message>
            <source>V</source>
            <translation>V</translation>
        </message>
    </context>
    <context>
        <name>NUnits::CUnitWatt</name>
        <message>
            <source>Watt</source>
            <translation>Wat</translation>
        </message>
        <message>
            <source>W</source>
            <translation>W</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CChannelActivationPage</name>
        <message>
            <source>Channel Activation</source>
            <translation>Aktywacja kanałów</translation>
        </message>
        <message>
            <source>Change whether channels are active and measure or are being deactivated.</source>
            <translation>Określ, czy kanały są aktywne i mierzą, czy są wyłączone.</translation>
        </message>
        <message>
            <source>The device did not take the setting.</source>
            <translation>Urządzenie nie przyjęło ustawienia.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CChannelGroupPage</name>
        <message>
            <source>to Group %1</source>
            <translation>do grupy %1</translation>
        </message>
        <message>
            <source>Select which channel belongs to group %1.</source>
            <translation>Wybierz, który kanał należy do grupy %1.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CChannelOutputPage</name>
        <message>
            <source>Error Output</source>
            <translation>Wyjście błędu</translation>
        </message>
        <message>
            <source>Select which channel uses the error output.</source>
            <translation>Wybierz, który kanał używa wyjścia błędu.</translation>
        </message>
        <message>
            <source>Warning Output</source>
            <translation>Wyjście ostrzeżenia</translation>
        </message>
        <message>
            <source>Select which channel uses the warning output.</source>
            <translation>Wybierz, który kanał używa wyjścia ostrzeżenia.</translation>
        </message>
        <message>
            <source>Binary outputs are disabled.
See Device Setup.</source>
            <translation>Wyjścia binarne są wyłączone.
Zob. ustawienia urządzeń.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CColdJunctionPage</name>
        <message>
            <source>Reference Junction</source>
            <translation>Spoina odniesienia</translation>
        </message>
        <message>
            <source>Display Varnotek cold junction values and settings.</source>
            <translation>Wyświetl wartości i ustawienia spoiny odniesienia Varnotek.</translation>
        </message>
        <message>
            <source>Channels 1-10</source>
            <translation>Kanały 1-10</translation>
        </message>
        <message>
            <source>Channels 11-20</source>
            <translation>Kanały 11-20</translation>
        </message>
        <message>
            <source>Input Field Value [ଌ]</source>
            <translation>Wartość pola wejściowego [ଌ]</translation>
        </message>
        <message>
            <source>Auto Correct on [bits]</source>
            <translation>Autokorekta wł. [bity]</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CSystemPage</name>
        <message>
            <source>Status</source>
            <translation>Stan</translation>
        </message>
        <message>
            <source>Display Varnotek internal values and settings.</source>
            <translation>Wyświetl wewnętrzne wartości i ustawienia Varnotek.</translation>
        </message>
        <message>
            <source>Error React Delay [ms]</source>
            <translation>Opóźnienie reakcji na błąd [ms]</translation>
        </message>
        <message>
            <source>Power Supply Measured [V]</source>
            <translation>Zmierzone napięcie zasilania [V]</translation>
        </message>
        <message>
            <source>ADC Filter Frequency [Hz]</source>
            <translation>Częstotliwość filtra ADC [Hz]</translation>
        </message>
        <message>
            <source>Start in Operational Mode</source>
            <translation>Uruchom w trybie pracy</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CTemperatureTrace</name>
        <message>
            <source>Display whole chart.</source>
            <translation>Pokaż cały wykres.</translation>
        </message>
        <message>
            <source>Zoom into chart.</source>
            <translation>Powiększ wykres.</translation>
        </message>
        <message>
            <source>Zoom out from chart.</source>
            <translation>Pomniejsz wykres.</translation>
        </message>
        <message>
            <source>Initializing plot with measured temperatures...</source>
            <translation>Inicjalizacja wykresu zmierzonych temperatur...</translation>
        </message>
        <message>
            <source>Temperature Recording
Reading the data failed!</source>
            <translation>Zapis temperatury
Odczyt danych nie powiódł się!</translation>
        </message>
        <message>
            <source>Temperatures Recording</source>
            <translation>Zapis temperatur</translation>
        </message>
        <message>
            <source>Temperature [%1]</source>
            <translation>Temperatura [%1]</translation>
        </message>
        <message>
            <source>Recording of temperature data extracted from a database on a SD card. This chart is static, i.e. not actualization with live data takes place.</source>
            <translation>Zapis danych temperatury z bazy danych na karcie SD. Wykres jest statyczny, tzn. nie jest aktualizowany danymi bieżącymi.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CThresholdsBase</name>
        <message>
            <source>Clear all selections.</source>
            <translation>Wyczyść cały wybór.</translation>
        </message>
        <message>
            <source>Add selection from the group: %1.</source>
            <translation>Dodaj wybór z grupy: %1.</translation>
        </message>
        <message>
            <source>Change the selected values in %1 degree steps.</source>
            <translation>Zmieniaj wybrane wartości w krokach co %1 stopni.</translation>
        </message>
        <message>
            <source>The device takes limits between -3276.7 and 3276.7 ଌ only.</source>
            <translation>Urządzenie przyjmuje tylko granice od -3276,7 do 3276,7 ଌ.</translation>
        </message>
        <message>
            <source>The configuration file could not be written.</source>
            <translation>Nie można zapisać pliku konfiguracji.</translation>
        </message>
        <message>
            <source>The device did not take the setting.</source>
            <translation>Urządzenie nie przyjęło ustawienia.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CThresholdsShutdownHighPage</name>
        <message>
            <source>High Temp. Shutdown</source>
            <translation>Wyłączenie przy wys. temp.</translation>
        </message>
        <message>
            <source>Setup high temperature thresholds that initiate shutdown emergency messages.</source>
            <translation>Ustaw górne progi temperatury wyzwalające komunikaty o wyłączeniu.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CThresholdsWarningHighPage</name>
        <message>
            <source>High Temp. Warning</source>
            <translation>Ostrzeż. o wys. temp.</translation>
        </message>
        <message>
            <source>Setup high temperature thresholds that initiate warning emergency messages.</source>
            <translation>Ustaw górne progi temperatury wyzwalające komunikaty ostrzegawcze.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CThresholdsWarningLowPage</name>
        <message>
            <source>Low Temp. Warning</source>
            <translation>Ostrzeżenie o niskiej temp.</translation>
        </message>
        <message>
            <source>Setup low temperature thresholds that initiate warning emergency messages.</source>
            <translation>Ustaw dolne progi temperatury wyzwalające komunikaty ostrzegawcze.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CVarnotekActivationBase</name>
        <message>
            <source>The configuration file could not be written.</source>
            <translation>Nie można zapisać pliku konfiguracji.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CVarnotekChannelNames</name>
        <message>
            <source>Setup channel tags and names.</source>
            <translation>Ustaw oznaczenia i nazwy kanałów.</translation>
        </message>
        <message>
            <source>Channel Names</source>
            <translation>Nazwy kanałów</translation>
        </message>
        <message>
            <source>Ch.</source>
            <translation>Kan.</translation>
        </message>
        <message>
            <source>Tag</source>
            <translation>Oznaczenie</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nazwa</translation>
        </message>
        <message>
            <source>Advanced Settings</source>
            <translation>Ustawienia zaawansowane</translation>
        </message>
        <message>
            <source>Configure Channel</source>
            <translation>Konfiguruj kanał</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CVarnotekChannelPreferences</name>
        <message>
            <source>Observe the %1 distance to the other limits.</source>
            <translation>Zachowaj odstęp %1 od pozostałych granic.</translation>
        </message>
        <message>
            <source>Settings Channel %1</source>
            <translation>Ustawienia kanału %1</translation>
        </message>
        <message>
            <source>Individual channel setup</source>
            <translation>Ustawienia pojedynczych kanałów</translation>
        </message>
        <message>
            <source>none</source>
            <translation>brak</translation>
        </message>
        <message>
            <source>Tag</source>
            <translation>Oznaczenie</translation>
        </message>
        <message>
            <source>Thermocouple</source>
            <translation>Termopara</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nazwa</translation>
        </message>
        <message>
            <source>Channel Enabled</source>
            <translation>Kanał włączony</translation>
        </message>
        <message>
            <source>Warning Output</source>
            <translation>Wyjście ostrzeżenia</translation>
        </message>
        <message>
            <source>Error Output</source>
            <translation>Wyjście błędu</translation>
        </message>
        <message>
            <source>Warning Low</source>
            <translation>Ostrzeżenie dolne</translation>
        </message>
        <message>
            <source>Warning High</source>
            <translation>Ostrzeżenie górne</translation>
        </message>
        <message>
            <source>Shutdown High</source>
            <translation>Wyłączenie górne</translation>
        </message>
        <message>
            <source>Unknown</source>
            <translation>Nieznany</translation>
        </message>
        <message>
            <source>Type J</source>
            <translation>Typ J</translation>
        </message>
        <message>
            <source>Type K</source>
            <translation>Typ K</translation>
        </message>
        <message>
            <source>Type N</source>
            <translation>Typ N</translation>
        </message>
        <message>
            <source>Type R</source>
            <translation>Typ R</translation>
        </message>
        <message>
            <source>Type S</source>
            <translation>Typ S</translation>
        </message>
        <message>
            <source>Type T</source>
            <translation>Typ T</translation>
        </message>
        <message>
            <source>Type B</source>
            <translation>Typ B</translation>
        </message>
        <message>
            <source>Type E</source>
            <translation>Typ E</translation>
        </message>
        <message>
            <source>The configuration file could not be written.</source>
            <translation>Nie można zapisać pliku konfiguracji.</translation>
        </message>
        <message>
            <source>The device did not take the setting.</source>
            <translation>Urządzenie nie przyjęło ustawienia.</translation>
        </message>
        <message>
            <source>The device takes limits between -3276.7 and 3276.7 ଌ only.</source>
            <translation>Urządzenie przyjmuje tylko granice od -3276,7 do 3276,7 ଌ.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CVarnotekGroupAverage</name>
        <message>
            <source>Average Deviation %1</source>
            <translation>Średnie odchylenie %1</translation>
        </message>
        <message>
            <source>Live temperature couple channel data as received from the device. The variance of invidual channels from the average value is shown.</source>
            <translation>Bieżące dane kanałów termopar odebrane z urządzenia. Pokazano odchylenie poszczególnych kanałów od wartości średniej.</translation>
        </message>
        <message>
            <source>Average %L1 %2</source>
            <translation>Średnia %L1 %2</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CVarnotekGroupNames</name>
        <message>
            <source>Group Names</source>
            <translation>Nazwy grup</translation>
        </message>
        <message>
            <source>Assign group names.</source>
            <translation>Nadaj nazwy grup.</translation>
        </message>
        <message>
            <source>Label</source>
            <translation>Etykieta</translation>
        </message>
        <message>
            <source>Group Name</source>
            <translation>Nazwa grupy</translation>
        </message>
        <message>
            <source>Average</source>
            <translation>Średnia</translation>
        </message>
        <message>
            <source>Enabled</source>
            <translation>Włączony</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CVarnotekPreferencesSubmenuHandler</name>
        <message>
            <source>The configuration will be stored permanently in the device.</source>
            <translation>Konfiguracja zostanie trwale zapisana w urządzeniu.</translation>
        </message>
        <message>
            <source>The device could not store its configuration.</source>
            <translation>Urządzenie nie mogło zapisać swojej konfiguracji.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CVarnotekSensorTypes</name>
        <message>
            <source>Thermocouples</source>
            <translation>Termopary</translation>
        </message>
        <message>
            <source>Clear all selections.</source>
            <translation>Wyczyść cały wybór.</translation>
        </message>
        <message>
            <source>Select all channels belonging to group %1.</source>
            <translation>Wybierz wszystkie kanały należące do grupy %1.</translation>
        </message>
        <message>
            <source>Set Thermocouple type %1.</source>
            <translation>Ustaw typ termopary %1.</translation>
        </message>
        <message>
            <source>&lt;p&gt;%1&lt;/p&gt;&lt;p&gt;Thermoelement type: %2&lt;/p&gt;&lt;p&gt;The color of the cable corresponds to the standard IEC 60584-3:2007. The coloured wire is the positive terminal, the white wire is the negative terminal.&lt;/p&gt;</source>
            <translation>&lt;p&gt;%1&lt;/p&gt;&lt;p&gt;Typ termopary: %2&lt;/p&gt;&lt;p&gt;Kolor przewodu odpowiada normie IEC 60584-3:2007. Kolorowa żyła to biegun dodatni, biała żyła to biegun ujemny.&lt;/p&gt;</translation>
        </message>
        <message>
            <source>No value is seleted.
Please touch one or more values or push one or more group buttons to select values.</source>
            <translation>Nie wybrano żadnej wartości.
Dotknij jednej lub kilku wartości albo naciśnij jeden lub kilka przycisków grup, aby wybrać wartości.</translation>
        </message>
        <message>
            <source>The configuration file could not be written.</source>
            <translation>Nie można zapisać pliku konfiguracji.</translation>
        </message>
        <message>
            <source>The device did not take the setting.</source>
            <translation>Urządzenie nie przyjęło ustawienia.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CVarnotekTrend</name>
        <message>
            <source>Temperatures %1</source>
            <translation>Temperatury %1</translation>
        </message>
        <message>
            <source>Temperatures</source>
            <translation>Temperatury</translation>
        </message>
        <message>
            <source>Temperature [%1]</source>
            <translation>Temperatura [%1]</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CWidgetVarnotekGuiOverview</name>
        <message>
            <source>Overview</source>
            <translation>Przegląd</translation>
        </message>
        <message>
            <source>Detailed overview of all channels temperature values.</source>
            <translation>Szczegółowy przegląd wartości temperatur wszystkich kanałów.</translation>
        </message>
        <message>
            <source>Overview %1</source>
            <translation>Przegląd %1</translation>
        </message>
        <message>
            <source>Detailed overview of the channels from group: &lt;i&gt;%1&lt;/i&gt;.</source>
            <translation>Szczegółowy przegląd kanałów z grupy: &lt;i&gt;%1&lt;/i&gt;.</translation>
        </message>
        <message>
            <source>Ch.</source>
            <translation>Kan.</translation>
        </message>
        <message>
            <source>Channel Number</source>
            <translation>Numer kanału</translation>
        </message>
        <message>
            <source>Tag</source>
            <translation>Oznaczenie</translation>
        </message>
        <message>
            <source>User specified abbreviation</source>
            <translation>Skrót zdefiniowany przez użytkownika</translation>
        </message>
        <message>
            <source>Value</source>
            <translation>Wartość</translation>
        </message>
        <message>
            <source>The currently measured temperature</source>
            <translation>Bieżąco mierzona temperatura</translation>
        </message>
        <message>
            <source>A = Thermocouple failed.</source>
            <translation>A = Awaria termopary.</translation>
        </message>
        <message>
            <source>--- = channel is off.</source>
            <translation>--- = kanał jest wyłączony.</translation>
        </message>
        <message>
            <source>The colors of the temperature displays have the following meanings:</source>
            <translation>Kolory wskaźników temperatury oznaczają:</translation>
        </message>
        <message>
            <source>Green</source>
            <translation>Zielony</translation>
        </message>
        <message>
            <source>The temperature is within the permitted range.</source>
            <translation>Temperatura mieści się w dopuszczalnym zakresie.</translation>
        </message>
        <message>
            <source>Blue</source>
            <translation>Niebieski</translation>
        </message>
        <message>
            <source>The temperature has dropped below the lower warning threshold.</source>
            <translation>Temperatura spadła poniżej dolnego progu ostrzeżenia.</translation>
        </message>
        <message>
            <source>Yellow</source>
            <translation>Żółty</translation>
        </message>
        <message>
            <source>The upper warning threshold has been exceeded.</source>
            <translation>Przekroczono górny próg ostrzeżenia.</translation>
        </message>
        <message>
            <source>Red</source>
            <translation>Czerwony</translation>
        </message>
        <message>
            <source>The upper shutdown threshold has been exceeded.</source>
            <translation>Przekroczono górny próg wyłączenia.</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>Temperatura</translation>
        </message>
        <message>
            <source>The full name of this channel is
&apos;%1&apos;.</source>
            <translation>Pełna nazwa tego kanału to
&apos;%1&apos;.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CWidgetVarnotekMainmenu</name>
        <message>
            <source>Main Menu</source>
            <translation>Menu główne</translation>
        </message>
        <message>
            <source>Overview</source>
            <translation>Przegląd</translation>
        </message>
        <message>
            <source>Display of currently measured values for all channels.</source>
            <translation>Wyświetlanie bieżąco mierzonych wartości wszystkich kanałów.</translation>
        </message>
        <message>
            <source>Display of currently measured values for group %1</source>
            <translation>Wyświetlanie bieżąco mierzonych wartości grupy %1</translation>
        </message>
        <message>
            <source>Line charts of currently measured values for group %1.</source>
            <translation>Wykresy liniowe bieżąco mierzonych wartości grupy %1.</translation>
        </message>
        <message>
            <source>Display of average and channel variance for group %1.</source>
            <translation>Wyświetlanie średniej i odchylenia kanałów dla grupy %1.</translation>
        </message>
        <message>
            <source>Preferences</source>
            <translation>Ustawienia</translation>
        </message>
        <message>
            <source>Go to the setting menu of this temperature module.</source>
            <translation>Przejdź do menu ustawień tego modułu temperatury.</translation>
        </message>
    </context>
    <context>
        <name>NVarnotek::CWidgetVarnotekPreferencesMenu</name>
        <message>
            <source>Preferences</source>
            <translation>Ustawienia</translation>
        </message>
        <message>
            <source>Names</source>
            <translation>Nazwy</translation>
        </message>
        <message>
            <source>Setup channel tags and names.</source>
            <comment>WhatsThis</comment>
            <translation>Ustaw oznaczenia i nazwy kanałów.</translation>
        </message>
        <message>
            <source>Groups</source>
            <translation>Grupy</translation>
        </message>
        <message>
            <source>Setup group names.</source>
            <comment>WhatsThis</comment>
            <translation>Ustaw nazwy grup.</translation>
        </message>
        <message>
            <source>Channels</source>
            <translation>Kanały</translation>
        </message>
        <message>
            <source>Start the individual channel setup.</source>
            <comment>WhatsThis</comment>
            <translation>Rozpocznij ustawianie pojedynczych kanałów.</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Typ</translation>
        </message>
        <message>
            <source>Joint modification of thermocouple type.</source>
            <comment>WhatsThis</comment>
            <translation>Wspólna zmiana typu termopary.</translation>
        </message>
        <message>
            <source>Activation</source>
            <translation>Aktywacja</translation>
        </message>
        <message>
            <source>Change whether channels are active, are using the binary outputs and belongs to which group.</source>
            <comment>WhatsThis</comment>
            <translation>Określ, czy kanały są aktywne, czy używają wyjść binarnych i do której grupy należą.</translation>
        </message>
        <message>
            <source>Thresholds</source>
            <translation>Progi</translation>
        </message>
        <message>
            <source>Change threshold temperatures for this Temperature Couple Scanner as bulk.</source>
            <comment>WhatsThis</comment>
            <translation>Zmień zbiorczo temperatury progowe tego skanera termopar.</translation>
        </message>
        <message>
            <source>Internal Status</source>
            <translation>Stan wewnętrzny</translation>
        </message>
        <message>
            <source>Varnotek internal status.</source>
            <comment>WhatsThis</comment>
            <translation>Stan wewnętrzny Varnotek.</translation>
        </message>
        <message>
            <source>Store Setup</source>
            <translation>Zapisz ustawienia</translation>
        </message>
        <message>
            <source>Send store command to save current configuration persistently in the device.</source>
            <comment>WhatsThis</comment>
            <translation>Wyślij polecenie zapisu, aby trwale zapisać bieżącą konfigurację w urządzeniu.</translation>
        </message>
    </context>
    <context>
        <name>QCoreApplication</name>
        <message>
            <source>not available</source>
            <translation>niedostępne</translation>
        </message>
        <message>
            <source>%1:%2:%3.%4</source>
            <comment>time format hours, minutes, seconds, milliseconds (hours without group separator, i.e. 12345678)</comment>
            <translation>%1:%2:%3.%4</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>none</source>
            <translation>brak</translation>
        </message>
        <message>
            <source>The configuration file could not be written.</source>
            <translation>Nie można zapisać pliku konfiguracji.</translation>
        </message>
    </context>
    <context>
        <name>NAccess::CAccessControl</name>
        <message>
            <source>Key file %1 is damaged (%2): no PIN can match until the PINs are reset.</source>
            <translation>Plik kluczy %1 jest uszkodzony (%2): żaden PIN nie zostanie przyjęty do czasu zresetowania PIN-ów.</translation>
        </message>
        <message>
            <source>Key file %1 is damaged (%2): the PINs of %3 cannot match until the PINs are reset.</source>
            <translation>Plik kluczy %1 jest uszkodzony (%2): PIN-y poziomów %3 nie zostaną przyjęte do czasu zresetowania PIN-ów.</translation>
        </message>
        <message>
            <source>All PINs set to the default PIN.</source>
            <translation>Wszystkie kody PIN ustawiono na domyślny PIN.</translation>
        </message>
        <message>
            <source>no PIN line</source>
            <translation>brak wiersza PIN</translation>
        </message>
        <message>
            <source>%1 of %2 PIN lines</source>
            <translation>%1 z %2 wierszy PIN</translation>
        </message>
    </context>
    <context>
        <name>NCommon</name>
        <message>
            <source>… [%1 characters left out]</source>
            <translation>… [pominięto znaków: %1]</translation>
        </message>
        <message>
            <source>… and %1 more</source>
            <translation>… i jeszcze %1</translation>
        </message>
    </context>
</TS>
