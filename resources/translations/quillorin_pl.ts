<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="pl">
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
        <translation>Usuń wszystko</translation>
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
        <source>To reactivate the access control, you will need the master PIN. Please note the master PIN or reset it to '%1'.</source>
        <translation>Do ponownego włączenia kontroli dostępu potrzebny jest PIN poziomu Master. Zanotuj PIN Master lub zresetuj go do '%1'.</translation>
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
        <source>Start a browser and read the user's manual of the control device.</source>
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
    <name>NCommunication::NCANopen::CCanOpenInterface</name>
    <message>
        <source>Toggle bit not alternatet</source>
        <translation>Bit przełączania nie zmienił się</translation>
    </message>
</context>
<context>
    <name>NConfig::CSystemConfigPdfPrinter</name>
    <message>
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>Access control</source>
        <translation>Kontrola dostępu</translation>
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
        <translation>Indeks szybkości transmisji</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Urządzenie</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Rejestracja</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguracja</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Serwis</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Zdarzenia</translation>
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
        <translation>Wyświetlacz</translation>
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
        <source>Start a browser and read the user's manual of the %1 device.</source>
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
        <translation>Informacje o wyświetlaczu</translation>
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
        <source>Wipe over the list to scroll.&lt;br/&gt;Dopple click in the boundary to jumps to the respective end.&lt;br/&gt;Click and hold in the boundary will scroll slowly.&lt;br/&gt;'=&gt;' means a persistent repetition.&lt;br/&gt;'-|' means a finished repetition.&lt;br/&gt;</source>
        <translation>Przesuń palcem po liście, aby ją przewinąć.&lt;br/&gt;Podwójne kliknięcie na krawędzi przenosi na odpowiedni koniec.&lt;br/&gt;Przytrzymanie na krawędzi przewija powoli.&lt;br/&gt;'=&gt;' oznacza trwające powtarzanie.&lt;br/&gt;'-|' oznacza zakończone powtarzanie.&lt;br/&gt;</translation>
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
        <translation>ostatnia godzina</translation>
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
    <name>NCore::CUnavailablePage</name>
    <message>
        <source>Display</source>
        <translation>Wyświetlacz</translation>
    </message>
    <message>
        <source>This function is not available.</source>
        <translation>Ta funkcja jest niedostępna.</translation>
    </message>
</context>
<context>
    <name>NHelp::CHelpBrowser</name>
    <message>
        <source>Help page '%1/%2'  not found.</source>
        <translation>Nie znaleziono strony pomocy '%1/%2'.</translation>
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
    <name>NNOX::CNOxTask</name>
    <message>
        <source>Access control not active.</source>
        <translation>Kontrola dostępu nieaktywna.</translation>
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
    <name>NTraces::CTraceDataPage</name>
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
        <translation>Wszystkie daty,%1 Ostatnie 7 dni,%1 Ostatnie 14 dni,%1 Ostatnie 31 dni,%2 Starsze niż rok</translation>
    </message>
    <message>
        <source>All sizes,%2 &gt;= 400 Bytes,%1 &lt; 400 Bytes</source>
        <translation>Wszystkie rozmiary,%2 &gt;= 400 bajtów,%1 &lt; 400 bajtów</translation>
    </message>
    <message>
        <source>All Devices</source>
        <translation>Wszystkie urządzenia</translation>
    </message>
    <message>
        <source>All Nodes</source>
        <translation>Wszystkie węzły</translation>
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
        <translation>Kopia zakończona pomyślnie: %1 plików.</translation>
    </message>
</context>
<context>
    <name>CDisplayConfiguration</name>
    <message>
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>Temperature Unit</source>
        <translation>Jednostka temperatury</translation>
    </message>
    <message>
        <source>Screensaver</source>
        <translation>Wygaszacz ekranu</translation>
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
        <source>Popups</source>
        <translation>Okna komunikatów</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Włącz</translation>
    </message>
    <message>
        <source>Revert Changes</source>
        <translation>Cofnij zmiany</translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation>Strefa czasowa</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Ustaw</translation>
    </message>
    <message>
        <source>Time &amp; Date</source>
        <translation>Czas i data</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Konfiguracja</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Wczytaj</translation>
    </message>
    <message>
        <source>PDF File</source>
        <translation>Plik PDF</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Serwis</translation>
    </message>
    <message>
        <source>User Data Reset</source>
        <translation>Reset danych użytkownika</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>Restart</translation>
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
        <translation>Ta wersja oprogramowania panelu nie tworzy raportów.</translation>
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
</context>
</TS>