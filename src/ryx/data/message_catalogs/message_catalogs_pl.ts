<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
    <context>
        <name>NRYX::NMessageCatalog::CMessageCatalog</name>
        <message>
            <source>Invalid</source>
            <translation>Nieprawidłowy</translation>
        </message>
        <message>
            <source>No Access</source>
            <translation>Brak dostępu</translation>
        </message>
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
            <source>Full Access</source>
            <translation>Pełny dostęp</translation>
        </message>
        <message>
            <source>Initialising</source>
            <translation>Inicjalizacja</translation>
        </message>
        <message>
            <source>Reset application</source>
            <translation>Reset aplikacji</translation>
        </message>
        <message>
            <source>Reset communication</source>
            <translation>Reset komunikacji</translation>
        </message>
        <message>
            <source>Pre-operational</source>
            <translation>Przedoperacyjny</translation>
        </message>
        <message>
            <source>Operational</source>
            <translation>Operacyjny</translation>
        </message>
        <message>
            <source>Stopped</source>
            <translation>Zatrzymany</translation>
        </message>
        <message>
            <source>Enter</source>
            <translation>Wejście</translation>
        </message>
        <message>
            <source>Start succeeded</source>
            <translation>Start udany</translation>
        </message>
        <message>
            <source>Start failed</source>
            <translation>Start nieudany</translation>
        </message>
        <message>
            <source>Stop</source>
            <translation>Stop</translation>
        </message>
        <message>
            <source>Leave</source>
            <translation>Wyjście</translation>
        </message>
        <message>
            <source>invalid</source>
            <translation>nieprawidłowy</translation>
        </message>
        <message>
            <source>enabled</source>
            <translation>włączony</translation>
        </message>
        <message>
            <source>disabled</source>
            <translation>wyłączony</translation>
        </message>
        <message>
            <source>n/a</source>
            <translation>b.d.</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Błąd</translation>
        </message>
        <message>
            <source>Number of trigger signals (#10) counted does not match the configured value.</source>
            <translation>Liczba zliczonych sygnałów wyzwalających (#10) nie zgadza się z wartością skonfigurowaną.</translation>
        </message>
        <message>
            <source>Trigger signal missing. Current trigger period (triggers counted #10) is out of the specified range related to the previous trigger period.</source>
            <translation>Brak sygnału wyzwalającego. Bieżący okres wyzwalania (zliczone wyzwolenia: #10) jest poza określonym zakresem względem poprzedniego okresu wyzwalania.</translation>
        </message>
        <message>
            <source>Cycle signal was missing, so that more trigger were counted than available per cycle.</source>
            <translation>Brak sygnału cyklu, przez co zliczono więcej wyzwoleń, niż przypada na cykl.</translation>
        </message>
        <message>
            <source>Trigger period (#10, triggers counted #11) is not in acceptable range compared to previous trigger period (#12).</source>
            <translation>Okres wyzwalania (#10, zliczone wyzwolenia: #11) jest poza dopuszczalnym zakresem w porównaniu z poprzednim okresem wyzwalania (#12).</translation>
        </message>
        <message>
            <source>General error in pickup pre-processing on pickup input PU#10.</source>
            <translation>Błąd ogólny wstępnego przetwarzania sygnału czujnika na wejściu czujnika PU#10.</translation>
        </message>
        <message>
            <source>Speed (#10) exceeded overspeed limit (#13) at trigger signal #11.</source>
            <translation>Prędkość obrotowa (#10) przekroczyła próg nadmiernej prędkości (#13) przy sygnale wyzwalającym #11.</translation>
        </message>
        <message>
            <source>Output board identification failed due to missing data.</source>
            <translation>Identyfikacja płyty wyjść nie powiodła się z powodu braku danych.</translation>
        </message>
        <message>
            <source>Output board identification failed due to a checksum error.</source>
            <translation>Identyfikacja płyty wyjść nie powiodła się z powodu błędu sumy kontrolnej.</translation>
        </message>
        <message>
            <source>Output board identification failed due to unknown hardware.</source>
            <translation>Identyfikacja płyty wyjść nie powiodła się z powodu nieznanego sprzętu.</translation>
        </message>
        <message>
            <source>Output board identification failed due to incompatible hardware.</source>
            <translation>Identyfikacja płyty wyjść nie powiodła się z powodu niezgodnego sprzętu.</translation>
        </message>
        <message>
            <source>Output board identification failed due to unknown error #10.</source>
            <translation>Identyfikacja płyty wyjść nie powiodła się z powodu nieznanego błędu #10.</translation>
        </message>
        <message>
            <source>Power failure detected on output #10#11.</source>
            <translation>Wykryto awarię zasilania na wyjściu #10#11.</translation>
        </message>
        <message>
            <source>Alarm shutdown caused by alarm #10.</source>
            <translation>Wyłączenie alarmowe spowodowane alarmem #10.</translation>
        </message>
        <message>
            <source>Self test aborted because pickup signals have been detected on pickup input PU#10.</source>
            <translation>Autotest przerwany, ponieważ na wejściu czujnika PU#10 wykryto sygnały czujnika.</translation>
        </message>
        <message>
            <source>Temperature error (controller board #10, output board #11).</source>
            <translation>Błąd temperatury (płyta sterownika #10, płyta wyjść #11).</translation>
        </message>
        <message>
            <source>Current sensor of output bank #10 failed.</source>
            <translation>Awaria czujnika prądu banku wyjść #10.</translation>
        </message>
        <message>
            <source>Temperature of device (#10) exceeded permanent limit (#11).</source>
            <translation>Temperatura urządzenia (#10) przekroczyła granicę pracy ciągłej (#11).</translation>
        </message>
        <message>
            <source>Temperature of device (#10) exceeded error threshold limit (#11).</source>
            <translation>Temperatura urządzenia (#10) przekroczyła próg błędu (#11).</translation>
        </message>
        <message>
            <source>Power output (#10) exceeded permanent limit (#11) at a supply voltage of #12.</source>
            <translation>Moc wyjściowa (#10) przekroczyła granicę pracy ciągłej (#11) przy napięciu zasilania #12.</translation>
        </message>
        <message>
            <source>Power output (#10) exceeded error threshold limit (#11) at a supply voltage of #12.</source>
            <translation>Moc wyjściowa (#10) przekroczyła próg błędu (#11) przy napięciu zasilania #12.</translation>
        </message>
        <message>
            <source>Temperature sensor of controller board failed.</source>
            <translation>Awaria czujnika temperatury płyty sterownika.</translation>
        </message>
        <message>
            <source>Temperature of controller board (#10) exceeded limit (#11).</source>
            <translation>Temperatura płyty sterownika (#10) przekroczyła granicę (#11).</translation>
        </message>
        <message>
            <source>Temperature sensor of output board failed.</source>
            <translation>Awaria czujnika temperatury płyty wyjść.</translation>
        </message>
        <message>
            <source>Temperature of output board (#10) exceeded limit (#11).</source>
            <translation>Temperatura płyty wyjść (#10) przekroczyła granicę (#11).</translation>
        </message>
        <message>
            <source>Operational error caused by pickup signals. PU1 = #10, PU2 = #11, PU3 = #12.</source>
            <translation>Błąd eksploatacyjny spowodowany sygnałami czujników. PU1 = #10, PU2 = #11, PU3 = #12.</translation>
        </message>
        <message>
            <source>Operational error caused by pickup signals. PU1 = #10, PU2 = #11.</source>
            <translation>Błąd eksploatacyjny spowodowany sygnałami czujników. PU1 = #10, PU2 = #11.</translation>
        </message>
        <message>
            <source>Supply voltage failure.</source>
            <translation>Zanik napięcia zasilania.</translation>
        </message>
        <message>
            <source>Device started after supply voltage failure.</source>
            <translation>Urządzenie uruchomione po zaniku napięcia zasilania.</translation>
        </message>
        <message>
            <source>Assertion failed (#10).</source>
            <translation>Niespełniona asercja (#10).</translation>
        </message>
        <message>
            <source>Critical error #11 (#10).</source>
            <translation>Błąd krytyczny #11 (#10).</translation>
        </message>
        <message>
            <source>Firmware options memory corrupted.</source>
            <translation>Pamięć opcji firmware jest uszkodzona.</translation>
        </message>
        <message>
            <source>Firmware options memory has wrong format.</source>
            <translation>Pamięć opcji firmware ma nieprawidłowy format.</translation>
        </message>
        <message>
            <source>Firmware options use unknown flags.</source>
            <translation>Opcje firmware używają nieznanych flag.</translation>
        </message>
        <message>
            <source>Initialization of firmware option id #10 failed.</source>
            <translation>Inicjalizacja opcji firmware o identyfikatorze #10 nie powiodła się.</translation>
        </message>
        <message>
            <source>Unknown mandatory firmware option id #10 defined.</source>
            <translation>Zdefiniowano nieznaną obowiązkową opcję firmware o identyfikatorze #10.</translation>
        </message>
        <message>
            <source>Unknown error in firmware options (error #11, option id #10).</source>
            <translation>Nieznany błąd w opcjach firmware (błąd #11, identyfikator opcji #10).</translation>
        </message>
        <message>
            <source>Unexpected action point (cm #10, tm #12, chnt #15, cc #11, ct #13, s #14).</source>
            <translation>Nieoczekiwany punkt akcji (cm #10, tm #12, chnt #15, cc #11, ct #13, s #14).</translation>
        </message>
        <message>
            <source>General error #10.</source>
            <translation>Błąd ogólny #10.</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>Ostrzeżenie</translation>
        </message>
        <message>
            <source>Current trigger period (triggers counted #10) is out of the specified range related to the previous trigger period.</source>
            <translation>Bieżący okres wyzwalania (zliczone wyzwolenia: #10) jest poza określonym zakresem względem poprzedniego okresu wyzwalania.</translation>
        </message>
        <message>
            <source>Cycle signal was missing, so that more trigger signals were counted than available per cycle.</source>
            <translation>Brak sygnału cyklu, przez co zliczono więcej sygnałów wyzwalających, niż przypada na cykl.</translation>
        </message>
        <message>
            <source>Number of reset signals (#10) counted does not match the expected value.</source>
            <translation>Liczba zliczonych sygnałów resetu (#10) nie zgadza się z wartością oczekiwaną.</translation>
        </message>
        <message>
            <source>Number of trigger signals (#11) counted by pre-processor on pickup input PU#10 does not the match the configured value.</source>
            <translation>Liczba sygnałów wyzwalających (#11) zliczonych przez przetwarzanie wstępne na wejściu czujnika PU#10 nie zgadza się z wartością skonfigurowaną.</translation>
        </message>
        <message>
            <source>Pickup pre-processing index missing on pickup input PU#10.</source>
            <translation>Brak indeksu wstępnego przetwarzania sygnału czujnika na wejściu czujnika PU#10.</translation>
        </message>
        <message>
            <source>Pickup pre-processing warning on pickup input PU#10.</source>
            <translation>Ostrzeżenie wstępnego przetwarzania sygnału czujnika na wejściu czujnika PU#10.</translation>
        </message>
        <message>
            <source>Speed (#10) exceeded overspeed limit (#12). Previous speed was #11.</source>
            <translation>Prędkość obrotowa (#10) przekroczyła próg nadmiernej prędkości (#12). Poprzednia prędkość: #11.</translation>
        </message>
        <message>
            <source>Temperature of device (#10) exceeded limit (#11).</source>
            <translation>Temperatura urządzenia (#10) przekroczyła granicę (#11).</translation>
        </message>
        <message>
            <source>Power output (#10) exceeded limit (#11) at a supply voltage of #12.</source>
            <translation>Moc wyjściowa (#10) przekroczyła granicę (#11) przy napięciu zasilania #12.</translation>
        </message>
        <message>
            <source>Configuration data checksum error. Using default configuration.</source>
            <translation>Błąd sumy kontrolnej danych konfiguracji. Używana jest konfiguracja domyślna.</translation>
        </message>
        <message>
            <source>Incompatible coil parameters received, secondary voltage diagnostics disabled.</source>
            <translation>Odebrano niezgodne parametry cewek, diagnostyka napięcia wtórnego wyłączona.</translation>
        </message>
        <message>
            <source>Configuration invalid. Using previous configuration.</source>
            <translation>Nieprawidłowa konfiguracja. Używana jest poprzednia konfiguracja.</translation>
        </message>
        <message>
            <source>Pickup configuration invalid.</source>
            <translation>Nieprawidłowa konfiguracja czujników.</translation>
        </message>
        <message>
            <source>Invalid coil data received.</source>
            <translation>Odebrano nieprawidłowe dane cewek.</translation>
        </message>
        <message>
            <source>Disabled secondary diagnostics due to output #10#11.</source>
            <translation>Diagnostyka wtórna wyłączona z powodu wyjścia #10#11.</translation>
        </message>
        <message>
            <source>General warning #10.</source>
            <translation>Ostrzeżenie ogólne #10.</translation>
        </message>
        <message>
            <source>Alarm</source>
            <translation>Alarm</translation>
        </message>
        <message>
            <source>Alarm #10 &quot;#11&quot; triggered.</source>
            <translation>Alarm #10 „#11” wyzwolony.</translation>
        </message>
        <message>
            <source>Alarm #10 &quot;#11&quot; acknowledged.</source>
            <translation>Alarm #10 „#11” potwierdzony.</translation>
        </message>
        <message>
            <source>All alarms reset.</source>
            <translation>Wszystkie alarmy zresetowane.</translation>
        </message>
        <message>
            <source>Info</source>
            <translation>Informacja</translation>
        </message>
        <message>
            <source>Device (firmware #11.#12.#13.#14) started at a supply voltage of #10.</source>
            <translation>Urządzenie (firmware #11.#12.#13.#14) uruchomione przy napięciu zasilania #10.</translation>
        </message>
        <message>
            <source>Date and time set.</source>
            <translation>Ustawiono datę i godzinę.</translation>
        </message>
        <message>
            <source>Configuration received (valid = #11, data changed = #10).</source>
            <translation>Odebrano konfigurację (prawidłowa = #11, dane zmienione = #10).</translation>
        </message>
        <message>
            <source>One or more messages are lost due to exhausted memory pool or message queue overrun.</source>
            <translation>Utracono co najmniej jeden komunikat z powodu wyczerpania puli pamięci lub przepełnienia kolejki komunikatów.</translation>
        </message>
        <message>
            <source>Wrong pickup signal polarity on pickup input PU#10 detected. Reversing polarity internally.</source>
            <translation>Wykryto nieprawidłową biegunowość sygnału czujnika na wejściu czujnika PU#10. Biegunowość jest odwracana wewnętrznie.</translation>
        </message>
        <message>
            <source>Configuration changed.</source>
            <translation>Zmieniono konfigurację.</translation>
        </message>
        <message>
            <source>Operational error acknowledged.</source>
            <translation>Błąd eksploatacyjny potwierdzony.</translation>
        </message>
        <message>
            <source>Spark plug operating hours set to #10 h.</source>
            <translation>Godziny pracy świec zapłonowych ustawiono na #10 h.</translation>
        </message>
        <message>
            <source>Engine operating hours set to #10 h.</source>
            <translation>Godziny pracy silnika ustawiono na #10 h.</translation>
        </message>
        <message>
            <source>Self test started.</source>
            <translation>Autotest uruchomiony.</translation>
        </message>
        <message>
            <source>Self test stopped.</source>
            <translation>Autotest zatrzymany.</translation>
        </message>
        <message>
            <source>Self test denied because no outputs are configured.</source>
            <translation>Odmowa autotestu, ponieważ nie skonfigurowano żadnych wyjść.</translation>
        </message>
        <message>
            <source>All access control PINs reset.</source>
            <translation>Zresetowano wszystkie kody PIN kontroli dostępu.</translation>
        </message>
        <message>
            <source>Failed to reset all access control PINs.</source>
            <translation>Nie udało się zresetować wszystkich kodów PIN kontroli dostępu.</translation>
        </message>
        <message>
            <source>PIN of access control level &quot;#10&quot; changed.</source>
            <translation>Zmieniono PIN poziomu dostępu „#10”.</translation>
        </message>
        <message>
            <source>Failed to change PIN of access control level &quot;#10&quot;.</source>
            <translation>Nie udało się zmienić kodu PIN poziomu dostępu „#10”.</translation>
        </message>
        <message>
            <source>Access control enabled.</source>
            <translation>Kontrola dostępu włączona.</translation>
        </message>
        <message>
            <source>Failed to enable access control.</source>
            <translation>Nie udało się włączyć kontroli dostępu.</translation>
        </message>
        <message>
            <source>Access control disabled.</source>
            <translation>Kontrola dostępu wyłączona.</translation>
        </message>
        <message>
            <source>Failed to disable access control.</source>
            <translation>Nie udało się wyłączyć kontroli dostępu.</translation>
        </message>
        <message>
            <source>CAN reset requested by GPI#10.</source>
            <translation>Zażądano resetu CAN przez GPI#10.</translation>
        </message>
        <message>
            <source>CAN reset requested by command.</source>
            <translation>Zażądano resetu CAN poleceniem.</translation>
        </message>
        <message>
            <source>Device reset requested by GPI#10 failed because pickup signals have been detected.</source>
            <translation>Reset urządzenia, którego zażądano przez GPI#10, nie powiódł się, ponieważ wykryto sygnały czujników.</translation>
        </message>
        <message>
            <source>CAN interface CAN#10 entered bus off state.</source>
            <translation>Interfejs CAN CAN#10 przeszedł w stan bus off.</translation>
        </message>
        <message>
            <source>CAN interface CAN#10 left bus off state.</source>
            <translation>Interfejs CAN CAN#10 opuścił stan bus off.</translation>
        </message>
        <message>
            <source>CANopen on interface CAN#10 changed state to &quot;#11&quot;.</source>
            <translation>CANopen na interfejsie CAN#10 zmienił stan na „#11”.</translation>
        </message>
        <message>
            <source>J1939 on interface CAN#10 changed state to &quot;#11&quot;.</source>
            <translation>J1939 na interfejsie CAN#10 zmienił stan na „#11”.</translation>
        </message>
        <message>
            <source>Speed (#10) exceeded maximum allowed speed (#11) at power-on. Waiting for engine stop.</source>
            <translation>Prędkość obrotowa (#10) przekroczyła przy włączeniu maksymalną dozwoloną prędkość (#11). Oczekiwanie na zatrzymanie silnika.</translation>
        </message>
        <message>
            <source>Device switched off.</source>
            <translation>Urządzenie wyłączone.</translation>
        </message>
        <message>
            <source>Action point: idx #10, cm #11, tm #12, chnt #13.</source>
            <translation>Punkt akcji: idx #10, cm #11, tm #12, chnt #13.</translation>
        </message>
        <message>
            <source>Firing enabled (Start/Stop In: #10, CAN: #11, RS485: #12, speed: #13)</source>
            <translation>Zapłon włączony (wejście Start/Stop: #10, CAN: #11, RS485: #12, prędkość obrotowa: #13)</translation>
        </message>
        <message>
            <source>Firing disabled (Start/Stop In: #10, CAN: #11, RS485: #12, speed: #13)</source>
            <translation>Zapłon wyłączony (wejście Start/Stop: #10, CAN: #11, RS485: #12, prędkość obrotowa: #13)</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>Stan</translation>
        </message>
        <message>
            <source>Analog current input failure (current: #10, failure threshold: #11, failure reset threshold: #12).</source>
            <translation>Awaria analogowego wejścia prądowego (prąd: #10, próg awarii: #11, próg kasowania awarii: #12).</translation>
        </message>
        <message>
            <source>Analog voltage input failure (voltage: #10, failure threshold: #11, failure reset threshold: #12).</source>
            <translation>Awaria analogowego wejścia napięciowego (napięcie: #10, próg awarii: #11, próg kasowania awarii: #12).</translation>
        </message>
        <message>
            <source>Aux analog input supply voltage failure (voltage: #10, desired voltage: #11, failure threshold: #12, failure reset threshold: #13).</source>
            <translation>Awaria pomocniczego napięcia zasilania wejść analogowych (napięcie: #10, napięcie zadane: #11, próg awarii: #12, próg kasowania awarii: #13).</translation>
        </message>
        <message>
            <source>Aux pickup supply voltage failure (voltage: #10, desired voltage: #11, failure threshold: #12, failure reset threshold: #13).</source>
            <translation>Awaria pomocniczego napięcia zasilania czujników (napięcie: #10, napięcie zadane: #11, próg awarii: #12, próg kasowania awarii: #13).</translation>
        </message>
        <message>
            <source>Global timing #10 limited to range #11 .. #12.</source>
            <translation>Globalny punkt zapłonu #10 ograniczony do zakresu #11 .. #12.</translation>
        </message>
        <message>
            <source>Cylinder individual timing limited to range #10 .. #11.</source>
            <translation>Indywidualny punkt zapłonu cylindrów ograniczony do zakresu #10 .. #11.</translation>
        </message>
        <message>
            <source>Cylinder individual timing limited.</source>
            <translation>Indywidualny punkt zapłonu cylindrów ograniczony.</translation>
        </message>
        <message>
            <source>Temperature sensor failed.</source>
            <translation>Awaria czujnika temperatury.</translation>
        </message>
        <message>
            <source>PU#10: Synchronization problem.</source>
            <translation>PU#10: problem z synchronizacją.</translation>
        </message>
        <message>
            <source>PU#10: Operational error.</source>
            <translation>PU#10: błąd eksploatacyjny.</translation>
        </message>
        <message>
            <source>PU#10: No signal.</source>
            <translation>PU#10: brak sygnału.</translation>
        </message>
        <message>
            <source>PU#10: Polarity detection failed.</source>
            <translation>PU#10: wykrywanie biegunowości nie powiodło się.</translation>
        </message>
        <message>
            <source>PU#10: Wrong pickup signal polarity on pickup input PU#10 detected. Reversing polarity internally.</source>
            <translation>PU#10: wykryto nieprawidłową biegunowość sygnału czujnika na wejściu czujnika PU#10. Biegunowość jest odwracana wewnętrznie.</translation>
        </message>
        <message>
            <source>PU#10: No index mark found.</source>
            <translation>PU#10: nie znaleziono znacznika indeksu.</translation>
        </message>
        <message>
            <source>PU#10: Number of events (#11) counted on pickup input PU#10 does not match the expected value (#12).</source>
            <translation>PU#10: liczba zdarzeń (#11) zliczonych na wejściu czujnika PU#10 nie zgadza się z wartością oczekiwaną (#12).</translation>
        </message>
        <message>
            <source>PU#10: Missing Signal. Signal period (#12, events counted #11) is too great compared to previous signal period (#13).</source>
            <translation>PU#10: brak sygnału. Okres sygnału (#12, zliczone zdarzenia: #11) jest zbyt długi w porównaniu z poprzednim okresem sygnału (#13).</translation>
        </message>
        <message>
            <source>PU#10: Missing Signal. Signal timeout occurred (events counted #11).</source>
            <translation>PU#10: brak sygnału. Przekroczono czas oczekiwania na sygnał (zliczone zdarzenia: #11).</translation>
        </message>
        <message>
            <source>PU#10: Faulty Signal. Signal period (#12, events counted #11) is too small compared to previous signal period (#13).</source>
            <translation>PU#10: błędny sygnał. Okres sygnału (#12, zliczone zdarzenia: #11) jest zbyt krótki w porównaniu z poprzednim okresem sygnału (#13).</translation>
        </message>
        <message>
            <source>PU#10: Index mark missing.</source>
            <translation>PU#10: brak znacznika indeksu.</translation>
        </message>
        <message>
            <source>PU#10: Faulty index.</source>
            <translation>PU#10: błędny indeks.</translation>
        </message>
        <message>
            <source>PU#10: Missing index.</source>
            <translation>PU#10: brak indeksu.</translation>
        </message>
        <message>
            <source>Cycle signal was missing, so that more trigger were counted than available per cycle (pickup set #10).</source>
            <translation>Brak sygnału cyklu, przez co zliczono więcej wyzwoleń, niż przypada na cykl (zestaw czujników #10).</translation>
        </message>
        <message>
            <source>General error in pickup pre-processing on pickup input PU#10 (pickup set #11).</source>
            <translation>Błąd ogólny wstępnego przetwarzania sygnału czujnika na wejściu czujnika PU#10 (zestaw czujników #11).</translation>
        </message>
        <message>
            <source>Operational error caused by pickup signals. PU1 = #10, PU2 = #11, PU3 = #12, PU4 = #13, PU5 = #14, PU6 = #15.</source>
            <translation>Błąd eksploatacyjny spowodowany sygnałami czujników. PU1 = #10, PU2 = #11, PU3 = #12, PU4 = #13, PU5 = #14, PU6 = #15.</translation>
        </message>
        <message>
            <source>Configuration of pickup set #10 invalid.</source>
            <translation>Nieprawidłowa konfiguracja zestawu czujników #10.</translation>
        </message>
        <message>
            <source>Aux pickup supply voltage 1 failure (voltage: #10, desired voltage: #11, failure threshold: #12, failure reset threshold: #13).</source>
            <translation>Awaria pomocniczego napięcia zasilania czujników 1 (napięcie: #10, napięcie zadane: #11, próg awarii: #12, próg kasowania awarii: #13).</translation>
        </message>
        <message>
            <source>Aux pickup supply voltage 2 failure (voltage: #10, desired voltage: #11, failure threshold: #12, failure reset threshold: #13).</source>
            <translation>Awaria pomocniczego napięcia zasilania czujników 2 (napięcie: #10, napięcie zadane: #11, próg awarii: #12, próg kasowania awarii: #13).</translation>
        </message>
        <message>
            <source>Spark plug cut-out active.</source>
            <translation>Wyłączenie świecy zapłonowej aktywne.</translation>
        </message>
    </context>
</TS>
