#pragma once
// Creates a data folder for a store: the two INI files pointing at embedded databases in that
// folder, the store and log databases built from the schema, and the demo store's rows.
// Whatever already exists is left as it is.
#include <QString>
#include <QStringList>

namespace DemoSetup {

// Returns false with the reason in erro; relatorio lists what was created.
bool criar(const QString &pasta, QStringList &relatorio, QString &erro);

// The demo terminal's counter sale on the keyboard screens (true) or on the touch screens (false),
// in a folder already prepared. Returns false with the reason in erro.
bool definirBalcaoTeclado(const QString &pasta, bool teclado, QString &erro);

// The demo terminal's table sale on the keyboard table screen (true) or on the touch table screen
// (false, as the demo starts), in a folder already prepared. False with the reason in erro.
bool definirMesaTeclado(const QString &pasta, bool teclado, QString &erro);
// Terminal 1 sells tab cards on the keyboard card screen (teclado) or on the touch card menu.
bool definirCartaoTeclado(const QString &pasta, bool teclado, QString &erro);
// The store opens its tab cards in advance at the entrance and charges the entrance fee.
bool definirCartaoAntecipado(const QString &pasta, QString &erro);
bool definirCartaoCliente(const QString &pasta, QString &erro);
bool definirCartaoArea(const QString &pasta, QString &erro);
// Terminal 1 takes delivery orders on the touch order screens (touch: through the touch delivery
// menu) or on the keyboard order screen ("Venda Delivery", as the demo starts).
bool definirDeliveryTouch(const QString &pasta, bool touch, QString &erro);
// Delivery orders go to the fiscal printer, their coupon printed when they are dispatched (not
// while they are entered).
bool definirCupomDeliveryExpedicao(const QString &pasta, QString &erro);
// The delivery menu's call-centre side: the store works with the call centre of the first layout
// (terminal 1 imports its pre-orders, two of them open on today's cash date, the default customer
// and no courier at import) and the head office's trade-area file waits in <pasta>/Trade for the
// trade-area import, which the manager may use. False with the reason in erro.
bool definirMenuDelivery(const QString &pasta, QString &erro);
// The plain lines of the demo's trade-area file (header first).
QStringList linhasTradeDemo();

// Terminal 1 enters paper invoices (PDV_VDMANUAL) on the touch manual sale screen (touch) or on the
// keyboard one, the store proposing series "1" and sub-series "A" and closing notes tied to a fiscal
// coupon at value zero. In a folder already prepared; false with the reason in erro.
bool definirVendaManual(const QString &pasta, bool touch, QString &erro);

// The store's touch sale layout (CFG_LAYOUTVENDA): 0 categories in a strip on top, 1 in a column,
// 2 alternating with the products; in a folder already prepared. False with the reason in erro.
bool definirLayoutVenda(const QString &pasta, int layout, QString &erro);

// The counter sale asks the consumer's identification at the start of each sale (CFG_BALIDENTCLIAUTO
// "S" with the document asked at the coupon's opening, CFG_MOMESOLIDOCUFISCCLI "A"), or no longer
// asks it; in a folder already prepared. False with the reason in erro.
bool definirIdentificacaoConsumidor(const QString &pasta, bool identificar, QString &erro);

// Terminal 1 takes card payments through the file-exchange card client: the store's TEF settings
// on the management program (the exchange folders tef/req and tef/resp of the data folder, with
// the stand-in's setting file tef/gp-sim.ini), and "Cartão de crédito" a CRT method of network P.
// In a folder already prepared; false with the reason in erro.
bool definirTEF(const QString &pasta, QString &erro);
// Terminal 1 takes "Cartão de crédito" through the dedicated card library (its stand-in DPOSDRV
// keeps its script, book and receipts in <pasta>/dpos8).
bool definirTEFDedicado(const QString &pasta, QString &erro);
// Terminal 1 takes "Cartão de crédito" through the SiTef client library (its stand-in CliSiTef32I
// keeps its script and book in <pasta>/sitef).
bool definirTEFSiTef(const QString &pasta, QString &erro);
// The store's card client captures the consumer's CPF on its PIN pad.
bool definirCPFPinPad(const QString &pasta, QString &erro);

// The demo terminal prints on the simulated printer of that model code (1 and 3 Daruma, 2
// Bematech, 4 Bematech restaurant, 6 Dataregis, 7 Sweda, 8 Elgin, 9 Epson), its payment names
// programmed there, in a folder already prepared. Returns false with the reason in erro.
bool definirImpressora(const QString &pasta, int modelo, QStringList &relatorio, QString &erro);

// The demo terminal as a waiter terminal (a touch one): on tables (Mesa), on tab cards (Cartao),
// or back to a sale terminal (Nenhum); with the waiter terminal's conference, transfer and card
// conference buttons on. Its cash register must be open first (it has no main menu). In a folder
// already prepared; false with the reason in erro.
// The legal rules version of the demo's fiscal mode ("5.3": the fiscal menu on F12).
bool definirVersaoPAF(const QString &pasta, const QString &versao, QString &erro);

enum class TerminalGarcom { Nenhum, Mesa, Cartao };
bool definirTerminalGarcom(const QString &pasta, TerminalGarcom tipo, QString &erro);

// Terminal 1 as a self-service terminal: the weighing launch station of tab cards ("Salada por
// quilo" at level 1 on the terminal's scale), the closing station that charges the cards to the
// customers' accounts, the self-service counter terminal that records and charges its own sales
// ("V"), or back to a sale terminal.
enum class AutoAtendimento { Nenhum, Lancamento, Fechamento, Balcao };
bool definirAutoAtendimento(const QString &pasta, AutoAtendimento papel, QString &erro);

// Two past cash days of sales for the revenue reports and the sales listings (db/demo/vendas),
// and those reports on the terminal's system printer, in a folder already prepared; false with
// the reason in erro (also when they are there already).
bool gravarVendasAnteriores(const QString &pasta, QString &erro);
// The store synchronised with the head office (DCF_SINCRONISMO) or not, its exchange server the
// stand-in platform/matriz-sim on 127.0.0.1 at that port (user DEMO, password "demo", kept
// enciphered; head-office codes 045 and 123), in a folder already prepared. False with the reason.
bool definirSincronismo(const QString &pasta, bool ligado, int porta, QString &erro);
// The head office's port the store's server row holds, `padrao` when the store has none.
int portaSincronismo(const QString &pasta, int padrao);
// The store synchronised with the head office's stand-in on that port, and the head office's
// update files (the demo catalogue with a new product and a new price, tax rates, stock
// positions, a promotion with a coupon) in <pasta>/matriz-tabelas, which the stand-in hands out
// (matriz-sim --tabelas). A specific loyalty programme makes the promotion updates appear.
bool definirAtualizacaoTabelas(const QString &pasta, int porta, QString &erro);

}

namespace DemoSetup {

// Terminal 1 issues NFC-e instead of fiscal coupons: the store's NFC-e settings (series, CFOP,
// the DANFE with the sale's items), the middleware at 127.0.0.1:`porta` (the stand-in qfx-sim
// that scripts/run.sh starts) and the DANFE (report 88) on the terminal's receipt printer. In a
// folder already prepared; false with the reason in erro.
bool definirNFCe(const QString &pasta, int porta, QString &erro);

}

namespace DemoSetup {

// The loyalty programme and promotions to try: the Quirm programme against its stand-in at
// 127.0.0.1:`porta` (fidelidade-sim, which scripts/run.sh starts; it knows the consumer
// 123.456.789-09) and the discount rules on with 10% off the cheese bread at the counter from 2
// units. In a folder already prepared; false with the reason in erro.
bool definirFidelidade(const QString &pasta, int porta, QString &erro);

// Terminal 1 sells delivery on the touch screen (the touch delivery menu from the main menu), and
// today's cash day starts with three orders of the demo customer paid in cash: two open and one
// dispatched to "João Entregador". In a folder already prepared; false with the reason in erro.
bool definirPedidosDeliveryTouch(const QString &pasta, QString &erro);

// The tax authority's reception service stand-in (fisco-sim) on the port, with a Z reduction and
// a month's stock waiting to be sent.
bool definirFisco(const QString &pasta, int porta, QString &erro);

}

namespace DemoSetup {

// The tab cards in the cash-server mode: terminal 1 of the folder becomes a card terminal (keyboard
// card screen) that hands its finished cards to the cash terminal of a second demo store in the
// folder `ServidorCaixa` inside it, where they are paid; that store is created as the demo store
// is and its terminal 1 closes cards on the keyboard card screen. The card terminal's catalogue is
// copied there under its prefix 1001 when "Venda Cartão" is first opened. In a folder already
// prepared; false with the reason in erro.
bool definirServidorCaixa(const QString &pasta, QStringList &relatorio, QString &erro);
// The store's card sales go to the fiscal printer (fiscal-mode settings), their coupon opened when
// the card is finished ("Fechamento imediato").
bool definirVendaCartaoFiscal(const QString &pasta, QString &erro);

// The store takes online orders from the online-ordering platform's stand-in on 127.0.0.1:`porta`
// (zuntfood-sim, which scripts/run.sh starts with two sample orders): terminal 1 sells delivery and
// the main menu shows "Importação Zunt Food".
bool definirPedidosOnline(const QString &pasta, int porta, QString &erro);
// The online orders' fiscal coupon printed as they are imported (delivery sales on the fiscal
// printer, coupon moment "V"), so that the import prints it and a failed coupon turns the order
// down; with --nfce the NFC-e is issued at the import instead.
bool definirCupomPedidosOnline(const QString &pasta, QString &erro);

// The store works with the layout-3 call centre: its codes in the call centre, terminal 1 takes
// call-centre orders, the exchange folders under <data folder>/CallCenter (Pedidos, Resposta,
// Motivos, Status), the mapping files in the data folder's MapperXML folder, and a sample order file
// in the order folder for the order console to import.
bool definirCallCenter(const QString &pasta, QString &erro);

// The store works with the text-file (layout 2) call centre: its code in the call centre, terminal
// 1 takes call-centre orders, the statuses reported to it and its store-status reasons, the
// exchange folders under <data folder>/CallCenter (Pedidos, Resposta, Status, Produtos) and a
// sample order file (4501.ped) waiting for "Importação de Pedido de Call-Center".
bool definirCallCenterLayout2(const QString &pasta, QString &erro);

// The conference with the customer's data printed as outside orders come in (online orders, both
// call-centre layouts, the pre-orders): the receipt printer of terminal 1 takes report 83, one copy.
bool definirConferenciaPedidos(const QString &pasta, QString &erro);

// The chain's promotional coupons at the counter: the coupon programme on for counter sales with
// its screen opening by itself when a sale starts, and the promotion "Coxinha de cortesia" (its
// product a courtesy chicken croquette at the coupon's price of 0,01, every day this year) with the printed coupons CORTESIA1 to
// CORTESIA5; a code starting with "WEB" is fetched from the head office's stand-in (ruze-sim).
// In a folder already prepared; false with the reason in erro.
bool definirCupons(const QString &pasta, QString &erro);
// The same coupons on the delivery orders too (the coupon screen opens as a touch order starts).
bool definirCuponsDelivery(const QString &pasta, QString &erro);
// Terminal 1 becomes a self-service kiosk ("V": it charges its own sales), with a picture generated
// for each counter category and product in the Imagens folder (needs a QGuiApplication).
bool definirQuiosque(const QString &pasta, QString &erro);
// The kiosk's fan-club banner ("KirtFa.jpg" in the Imagens folder), shown beside the groups while
// the promotional coupons are asked for by themselves on counter sales.
bool definirQuiosqueCupons(const QString &pasta, QString &erro);
// The Givex programme against the loyalty stand-in at 127.0.0.1:`porta` (the same fidelidade-sim
// as the Quirm programme), store code 1 and key "demo".
bool definirGivex(const QString &pasta, int porta, QString &erro);
// The per-sale export file: every sale finished or cancelled on the store's terminals written in
// layout 1 into <data folder>/ExportacaoCupom (created). In a folder already prepared; false with
// the reason in erro.
bool definirExportacaoCupom(const QString &pasta, QString &erro);
// The discount menu to try: registered discounts (CFG_DESCTRABCADASTRO) with two ready ones, the
// discount rules (CFG_TRABREGRADESCONTO) and the Dotz file-based programme's partner codes, so the
// communication menu's "DOTZ" generates day files: a closed day of Dotz sales, the points report
// granted to the manager, and the card library's fixed string for the card swipe (with its swipe
// in the card program's stand-in when `--tef` is given too).
bool definirDescontos(const QString &pasta, QString &erro);
// The Vantagens programme: the store's partner code and head-office codes, the partner's FTP
// server on 127.0.0.1:2121 (folder "vantagens"), and a closed day of sales identified by CPF.
bool definirVantagens(const QString &pasta, QString &erro);
// Item labels: the kitchen of terminal 1 on a label printer (printer 4, the program's template
// "etiqueta-produto.txt"), each label a file in "producao-etiquetas" of the data folder.
bool definirEtiquetas(const QString &pasta, QString &erro);
// Tables and tab cards send each launch to the production displays: the cheese bread and the
// espresso routed to the kitchen's display (COZINHA, production terminal 3) beside the salad.
bool definirProducaoPorLancamento(const QString &pasta, QString &erro);
// Terminal 1 a pre-sale terminal whose orders go to the kitchen as they are stored: the pre-sale's
// department tickets (and labels, with --etiquetas) print when the customer ends it, not when the
// cashier imports it.
bool definirProducaoPreVenda(const QString &pasta, QString &erro);

// The turnstiles of the tab cards: the turnstile database's stand-in (the SQLite file
// <data folder>/catraca/telemat.db reached through the ODBC data source kFonteCatraca of
// <data folder>/odbc.ini, which names the load extension catraca-telemat.so of pastaProgramas), its
// settings, cards 21 to 23 bound to registered customers, and the command files of the turnstile
// program written into <data folder>/catraca/comandos. The program finds the data source when
// ODBCINI names that odbc.ini (scripts/run.sh does). False with the reason in erro.
inline const QString kFonteCatraca = QStringLiteral("CATRACA");
bool definirCatraca(const QString &pasta, const QString &pastaProgramas, QString &erro);
// The odbc.ini text of that data source.
QString textoFonteCatraca(const QString &banco, const QString &extensao);

} // namespace DemoSetup
