// mendro-setup [--teclado | --touch] [--ecf <model>] [--layout <0-2>] [--identificar-consumidor
// | --sem-identificar-consumidor] [--mesa-teclado | --mesa-touch] [--cartao-teclado | --cartao-touch] [--nfce]
// [data folder]: prepares a data
// folder with a demo store (default: MENDRO_DADOS, else $HOME/Mendro). Running it again changes
// nothing, except that --teclado puts the terminal's counter sale on the keyboard screens and
// --touch back on the touch screens, --ecf moves the terminal to the simulated fiscal printer of
// that model code, --layout sets the touch sale screens' layout (CFG_LAYOUTVENDA),
// --identificar-consumidor has the counter sale ask the consumer's identification at the start of
// each sale (the other option stops it), and --mesa-teclado puts the terminal's table sale on the
// keyboard table screen (--mesa-touch back on the touch one), --cartao-teclado puts its tab-card
// sale on the keyboard card screen (--cartao-touch back on the touch card menu), and --garcom-mesa
// and --garcom-cartao make the terminal a touch waiter terminal on tables or on tab cards
// (--sem-garcom back); --vendas-anteriores adds two past days of sales for the revenue reports,
// --sincronismo <port> synchronises the store with the head office's stand-in (platform/matriz-sim)
// listening on that port (--sem-sincronismo stops it), and --tef has terminal 1 take "Cartão de
// crédito" through the card management program (run mendro-tef-gp-sim on the data folder's tef/req
// and tef/resp) and --tef-dedicado through the dedicated card library's stand-in (DPOSDRV, its
// folder <data folder>/dpos8 given to the program in MENDRO_DTEF_DIR) and --tef-sitef through the
// SiTef client library's stand-in (CliSiTef32I, its folder <data folder>/sitef in
// MENDRO_SITEF_DIR), and --nfce makes terminal 1 issue NFC-e through the fiscal middleware's stand-in
// on 127.0.0.1 (port $MENDRO_QFX_PORTA, by default 8090); --fidelidade turns the Quirm loyalty
// programme on against its stand-in (port $MENDRO_FIDELIDADE_PORTA, by default 8095), with a
// discount rule to try; --fisco points the legal XML documents at the tax authority's reception
// service stand-in (fisco-sim, port $MENDRO_FISCO_PORTA, by default 7460) with a Z reduction and
// a month's stock waiting to be sent; --versao-paf <versão> sets the legal rules version of the fiscal mode
// (F12 opens the fiscal menu of that version's layout; the panels of the screens that follow the
// terminal show from 2.1 to 5.3); --venda-manual lets terminal 1 enter paper
// invoices on the keyboard manual sale screen (--venda-manual-touch on the touch one), with series
// "1" and sub-series "A" proposed and notes tied to a fiscal coupon closed at value zero;
// --delivery-touch has terminal 1 take delivery orders on the touch order screens (through the
// touch delivery menu), with two open orders and one dispatched on today's cash day;
// --delivery-teclado puts it back on the keyboard order screen ("Venda Delivery"); --servidor-caixa
// makes terminal 1 a tab-card terminal that hands its cards to the cash terminal of a second demo
// store in <data folder>/ServidorCaixa, where they are paid (--servidor-caixa-fiscal: the same, with
// the card terminal's own copy of each card closed on a fiscal coupon);
// --pedidos-online has the store take online orders from the online-ordering platform's stand-in
// (platform/zuntfood-sim on 127.0.0.1, port $MENDRO_ZUNTFOOD_PORTA, by default 7440);
// --cupom-pedidos-online does the same with the orders' fiscal coupon printed as they are imported
// (with --nfce, their NFC-e issued then).
// --cupons turns the promotional coupons on at the counter and on the touch table and card screens
// (the coupon screen opens as a sale starts or a table or a card is taken up, and on the categories'
// last tile "Cupom Promocional" of the counter, table and waiter terminal screens; coupons CORTESIA1
// to CORTESIA5, and WEB... fetched from the head office's stand-in), and
// --cupons-delivery turns the same coupons on for the delivery orders as well (the coupon screen
// opens as a touch delivery order starts; the coupons' products go into the order),
// --givex turns the Givex loyalty programme on against the loyalty stand-in (port as --fidelidade).
// --descontos turns the registered discounts and the discount rules on (configuration menu
// "Desconto") with two ready discounts, and the Dotz programme's partner codes for its day files
// (a closed day of Dotz sales four days back, its points report, the card reader's fixed string;
// with --tef, the card swipe too).
// --vantagens turns the Vantagens file-based programme on instead of Dotz (a closed day of sales
// identified by CPF four days back; the partner's FTP server expected on 127.0.0.1:2121).
// --delivery-cupom-expedicao sends delivery orders to the fiscal printer, their coupon printed at
// dispatch. --exportar-cupom writes every finished or cancelled sale's export file into
// <data folder>/ExportacaoCupom.
// --quiosque makes terminal 1 a self-service kiosk that charges its own sales ("Auto Atendimento"
// on the main menu), with a picture drawn for each counter category and product, banners beside
// the groups and on the start screen, the name question, the kiosk's colours and its logo.
// --quiosque-cupons is --quiosque with --cupons and the fan-club banner beside the groups, whose
// touch opens the kiosk's coupon entry.
// --delivery-menu sets the delivery menu's call-centre side up: terminal 1 imports the call
// centre's pre-orders (two open on today's cash date) and the head office's trade-area file waits
// in <data folder>/Trade for the communication menu's "Importação de trade de delivery".
// --callcenter has the store work with the layout-3 call centre: its exchange folders under
// <data folder>/CallCenter and a sample order file waiting for the order console.
// --callcenter-layout2 has it work with the text-file call centre instead: the same folders and a
// fixed-width sample order (4501.ped) waiting for "Importação de Pedido de Call-Center".
// --conferencia-pedidos prints the conference with the customer's data (report 83, on the receipt
// printer of terminal 1) as online orders, call-centre orders and pre-orders are imported.
// --autoatendimento makes terminal 1 the weighing launch station of tab cards ("Salada por quilo"
// weighed on the simulated scale, balanca/PcScale.txt, onto the card passed; "Venda Cartão"),
// --autoatendimento-fechamento the closing station that charges the cards to the customers'
// accounts (card 7001 is FERNANDO ROCHA's) and prints their coupons on the fiscal printer, --autoatendimento-balcao the self-service counter
// terminal that records and charges its own sales ("Auto Atendimento Balcão"), and
// --sem-autoatendimento a sale terminal again.
// --atualizacao-tabelas synchronises the store with the head office's stand-in (port
// 7420) and leaves the head office's update files in <data folder>/matriz-tabelas, which the
// stand-in hands out (matriz-sim --tabelas): "Comunicação" > "Atualização de Tabelas".
// --catraca turns the tab cards' turnstiles on: the turnstile database's stand-in
// (<data folder>/catraca/telemat.db through the ODBC data source CATRACA of <data folder>/odbc.ini,
// which scripts/run.sh hands the program in ODBCINI), cards 21 to 23 bound to its registered
// customers, and the turnstile program's command files in <data folder>/catraca/comandos.
// --etiquetas routes the kitchen of terminal 1 to a label printer: each sold unit a label, as a
// file in <data folder>/producao-etiquetas.
// --cpf-pinpad has terminal 1 capture the consumer's CPF on the PIN pad of its interactive card
// client (with --tef-dedicado or --tef-sitef): the identification screens offer it.
// --cartao-antecipado has the store open its tab cards in advance at the entrance, charging the
// entrance fee: "Venda Cartão" opens the keyboard card-sale menu ("Abrir Cartão", "Venda",
// "Alterar Portaria").
// --cartao-cliente has tab cards sold and paid in one visit ask the customer on the customer lookup
// at the card's first product, a customer being required.
// --cartao-area has tab cards ask their area ("Mesa", a number) when a card is opened.
// --producao-por-lancamento sends each launch on tables and tab cards to the production displays:
// the cheese bread and the espresso go to the kitchen's display ("Tela de Produção") as they are
// launched.
// --producao-prevenda makes terminal 1 a pre-sale terminal (run after --autoatendimento-balcao or
// --quiosque, whose orders become pre-sales the cashier imports) whose orders go to the kitchen as
// they are stored: each ended pre-sale prints its department tickets at once, "PRE-VENDA" on them.
#include "DemoSetup.h"
#include "core/startup/Permissoes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>
#include <QDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// Every option, with the value it takes (empty: none) and what it does: the usage lists them and
// the command line is checked against them before anything is created.
struct Opcao
{
    const char *nome, *valor, *descricao;
};

const Opcao kOpcoes[] = {
    {"--help", "", "mostra esta ajuda e sai sem criar nada"},
    {"--teclado", "", "venda balcão do terminal 1 nas telas de teclado"},
    {"--touch", "", "venda balcão do terminal 1 de volta às telas touch"},
    {"--ecf", "<modelo>", "impressora fiscal simulada do modelo (1 e 3 Daruma, 2 Bematech, 4 Bematech restaurante, 6 Dataregis, 7 Sweda, 8 Elgin, 9 Epson)"},
    {"--layout", "<0-2>", "layout das telas de venda touch (CFG_LAYOUTVENDA)"},
    {"--identificar-consumidor", "", "venda balcão pede a identificação do consumidor no início de cada venda"},
    {"--sem-identificar-consumidor", "", "venda balcão não pede mais a identificação do consumidor"},
    {"--mesa-teclado", "", "venda mesa do terminal 1 na tela de teclado"},
    {"--mesa-touch", "", "venda mesa do terminal 1 de volta à tela touch"},
    {"--cartao-teclado", "", "venda cartão do terminal 1 na tela de teclado"},
    {"--cartao-touch", "", "venda cartão do terminal 1 de volta ao menu touch"},
    {"--cartao-antecipado", "", "cartões abertos na entrada, cobrando a portaria"},
    {"--cartao-cliente", "", "cartões vendidos e pagos numa visita pedem o cliente"},
    {"--cartao-area", "", "cartões pedem a mesa (área) ao serem abertos"},
    {"--garcom-mesa", "", "terminal 1 como terminal de garçom touch de mesas"},
    {"--garcom-cartao", "", "terminal 1 como terminal de garçom touch de cartões"},
    {"--sem-garcom", "", "terminal 1 de volta a terminal de venda"},
    {"--vendas-anteriores", "", "vendas de anteontem e de ontem para os relatórios de faturamento"},
    {"--sincronismo", "<porta>", "sincroniza a loja com a matriz (matriz-sim) nessa porta"},
    {"--sem-sincronismo", "", "desliga o sincronismo com a matriz (a porta configurada fica)"},
    {"--atualizacao-tabelas", "", "arquivos de atualização de tabelas da matriz (na porta configurada, ou 7420)"},
    {"--tef", "", "cartão de crédito pelo gerenciador de TEF (mendro-tef-gp-sim em tef/req e tef/resp)"},
    {"--tef-dedicado", "", "cartão de crédito pela biblioteca de TEF dedicado (MENDRO_DTEF_DIR=<pasta>/dpos8)"},
    {"--tef-sitef", "", "cartão de crédito pelo SiTef (MENDRO_SITEF_DIR=<pasta>/sitef)"},
    {"--cpf-pinpad", "", "CPF do consumidor digitado no pin pad do TEF"},
    {"--nfce", "", "terminal 1 emite NFC-e pelo middleware fiscal (porta $MENDRO_QFX_PORTA, 8090)"},
    {"--versao-paf", "<versão>", "versão das regras do PAF-ECF (5.6: o menu fiscal do leiaute novo na tecla F12)"},
    {"--fisco", "", "arquivos XML ao serviço de recepção do fisco (porta $MENDRO_FISCO_PORTA, 7460)"},
    {"--fidelidade", "", "programa de fidelidade Quirm (porta $MENDRO_FIDELIDADE_PORTA, 8095)"},
    {"--givex", "", "programa de fidelidade Givex (porta $MENDRO_FIDELIDADE_PORTA, 8095)"},
    {"--vantagens", "", "programa de fidelidade Vantagens por arquivos do dia"},
    {"--descontos", "", "descontos cadastrados e regras de desconto"},
    {"--cupons", "", "cupons promocionais no balcão e nas telas touch de mesa e cartão"},
    {"--cupons-delivery", "", "os mesmos cupons também nos pedidos delivery"},
    {"--venda-manual", "", "notas fiscais em papel na tela de venda manual de teclado"},
    {"--venda-manual-touch", "", "notas fiscais em papel na tela de venda manual touch"},
    {"--delivery-touch", "", "delivery do terminal 1 nas telas touch"},
    {"--delivery-teclado", "", "delivery do terminal 1 na tela de teclado"},
    {"--delivery-cupom-expedicao", "", "cupom fiscal do delivery impresso na expedição"},
    {"--delivery-menu", "", "menu Venda Delivery com pré-pedidos do call-center e arquivo de trade"},
    {"--pedidos-online", "", "pedidos online da plataforma (zuntfood-sim, porta $MENDRO_ZUNTFOOD_PORTA, 7440)"},
    {"--cupom-pedidos-online", "", "o mesmo, com o documento fiscal emitido na importação"},
    {"--conferencia-pedidos", "", "conferência com os dados do cliente impressa na importação dos pedidos"},
    {"--callcenter", "", "call-center de layout 3 (pastas de troca e um pedido de exemplo)"},
    {"--callcenter-layout2", "", "call-center de arquivo texto (pastas de troca e um pedido de exemplo)"},
    {"--servidor-caixa", "", "terminal 1 como terminal de cartões do servidor caixa"},
    {"--servidor-caixa-fiscal", "", "o mesmo, com a venda cartão no cupom fiscal"},
    {"--quiosque", "", "terminal 1 como quiosque de auto atendimento"},
    {"--quiosque-cupons", "", "o quiosque com cupons e o banner do clube"},
    {"--autoatendimento", "", "terminal 1 como estação de pesagem dos cartões"},
    {"--autoatendimento-fechamento", "", "terminal 1 como estação de fechamento dos cartões na conta do cliente"},
    {"--autoatendimento-balcao", "", "terminal 1 como balcão de auto atendimento"},
    {"--sem-autoatendimento", "", "terminal 1 de volta a terminal de venda"},
    {"--catraca", "", "catracas dos cartões (banco ODBC da catraca e arquivos de comando)"},
    {"--etiquetas", "", "cozinha do terminal 1 numa impressora de etiquetas"},
    {"--exportar-cupom", "", "arquivo de exportação de cada venda em ExportacaoCupom"},
    {"--producao-por-lancamento", "", "cada lançamento de mesas e cartões vai à tela de produção"},
    {"--producao-prevenda", "", "terminal 1 como terminal de pré-venda que manda cada pré-venda à cozinha"},
};

const Opcao *acharOpcao(const QString &nome)
{
    for (const Opcao &o : kOpcoes)
        if (nome == QLatin1String(o.nome))
            return &o;
    return nullptr;
}

void imprimirUso(FILE *saida)
{
    std::fprintf(saida, "Uso: mendro-setup [opções] [pasta de dados]\n"
                        "Prepara a pasta de dados com a loja de demonstração (sem pasta: MENDRO_DADOS, senão $HOME/Mendro);\n"
                        "rodar de novo não muda nada além do que as opções pedem.\n");
    int largura = 0;
    for (const Opcao &o : kOpcoes)
        largura = std::max(largura, int(std::strlen(o.nome) + (*o.valor ? std::strlen(o.valor) + 1 : 0)));
    for (const Opcao &o : kOpcoes) {
        const QString nome = *o.valor ? QStringLiteral("%1 %2").arg(QLatin1String(o.nome), QString::fromUtf8(o.valor)) : QLatin1String(o.nome);
        std::fprintf(saida, "  %s  %s\n", qPrintable(nome.leftJustified(largura)), o.descricao);
    }
}

// A port of the command line: a whole number from 1 to 65535, 0 when it is not one.
int portaValida(const QString &t)
{
    bool ok = false;
    const int p = t.toInt(&ok);
    return ok && p >= 1 && p <= 65535 ? p : 0;
}

} // namespace

int main(int argc, char **argv)
{
    Permissoes::restringirPermissoes();
    // The command line is checked first: help, an unknown option, a value missing, or two data
    // folders end here with nothing created.
    {
        QStringList pastas;
        for (int i = 1; i < argc; ++i) {
            const QString a = QString::fromLocal8Bit(argv[i]);
            if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
                imprimirUso(stdout);
                return 0;
            }
            if (!a.startsWith(QLatin1Char('-'))) {
                pastas << a;
                continue;
            }
            const Opcao *o = acharOpcao(a);
            if (!o) {
                std::fprintf(stderr, "Erro: opção desconhecida: %s\n", qPrintable(a));
                imprimirUso(stderr);
                return 2;
            }
            if (*o->valor) {
                if (i + 1 >= argc || QString::fromLocal8Bit(argv[i + 1]).startsWith(QLatin1String("--"))) {
                    std::fprintf(stderr, "Erro: a opção %s pede %s\n", o->nome, o->valor);
                    return 2;
                }
                ++i;
            }
        }
        if (pastas.size() > 1) {
            std::fprintf(stderr, "Erro: mais de uma pasta de dados: %s\n", qPrintable(pastas.join(QStringLiteral(", "))));
            return 2;
        }
    }
    // The kiosk's pictures are drawn with Qt's painter, which needs the graphical application
    // (offscreen when there is no display).
    bool quiosque = false;
    for (int i = 1; i < argc; ++i)
        quiosque = quiosque || QString::fromLocal8Bit(argv[i]) == QLatin1String("--quiosque")
                   || QString::fromLocal8Bit(argv[i]) == QLatin1String("--quiosque-cupons");
    if (quiosque && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (quiosque)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QString pasta;
    int modo = 0; // 1 keyboard, 2 touch
    bool vendasAnteriores = false;
    int modelo = 0; // the printer's model code; 0 leaves it
    int layout = -1; // the touch sale layout; -1 leaves it
    int identificar = 0; // 1 asks the consumer at the start of a counter sale, 2 stops asking
    std::optional<bool> mesaTeclado; // the table sale on the keyboard screen; empty leaves it
    std::optional<bool> cartaoTeclado; // the card sale on the keyboard screen; empty leaves it
    std::optional<bool> deliveryTouch; // delivery orders on the touch screens; empty leaves it
    bool cupomDeliveryExpedicao = false; // the delivery coupon printed at dispatch
    bool cupomPedidosOnline = false; // the online orders' fiscal document issued at their import
    bool exportarCupom = false; // the per-sale export file
    bool menuDelivery = false; // the call centre's pre-orders and the trade-area file
    std::optional<DemoSetup::TerminalGarcom> garcom; // the terminal as a waiter terminal; empty leaves it
    int sincronismo = -1; // the head office's port (0 stops the synchronisation); -1 leaves it
    bool atualizacaoTabelas = false; // the head office's update files for the stand-in
    bool tef = false; // card payments through the card management program
    bool tefDedicado = false; // card payments through the dedicated card library
    bool tefSiTef = false;    // card payments through the SiTef client library
    bool cpfPinPad = false;   // the consumer's CPF typed on the card client's PIN pad
    int nfce = 0; // the middleware's port when terminal 1 is to issue NFC-e; 0 leaves it
    QString versaoPAF; // the legal rules version of the fiscal mode; empty leaves it
    int fisco = 0; // the tax authority's stand-in's port; 0 leaves the address as it is
    bool cupons = false;
    bool quiosqueCupons = false;
    bool cuponsDelivery = false;
    bool descontos = false; // the discount menu's registry and rules, and the Dotz day files
    bool vantagens = false; // the Vantagens day files
    bool etiquetas = false; // the kitchen's items on a label printer
    bool cartaoAntecipado = false; // tab cards opened in advance at the entrance
    bool cartaoCliente = false;    // tab cards of immediate closing ask their customer
    bool cartaoArea = false;       // tab cards ask their area when opened
    bool producaoPorLancamento = false; // table and card launches on the production displays at once
    bool producaoPreVenda = false; // terminal 1 a pre-sale terminal sending each stored pre-sale to the kitchen
    int givex = 0; // the loyalty stand-in's port when the Givex programme is to be tried
    int fidelidade = 0; // the loyalty stand-in's port when the loyalty programme is to be tried; 0 leaves it
    std::optional<bool> vendaManualTouch; // paper invoices entered on terminal 1 (touch screen); empty leaves it
    bool servidorCaixa = false; // terminal 1 a card terminal of the cash server in ServidorCaixa
    bool servidorCaixaFiscal = false; // and its card sales closed on the fiscal printer
    int pedidosOnline = 0; // the online-ordering stand-in's port; 0 leaves it
    bool callCenter = false; // the layout-3 call centre's folders and sample order
    bool callCenterLayout2 = false; // the text-file call centre's folders and sample order
    bool catraca = false; // the tab cards' turnstiles
    bool conferenciaPedidos = false; // the imported orders' conference with the customer's data
    std::optional<DemoSetup::AutoAtendimento> autoatendimento; // terminal 1's self-service role; empty leaves it
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == QLatin1String("--ecf") && i + 1 < argc)
            modelo = QString::fromLocal8Bit(argv[++i]).toInt();
        else if (a == QLatin1String("--layout") && i + 1 < argc) {
            bool ok = false;
            layout = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            if (!ok)
                layout = -2; // refused below
        } else if (a == QLatin1String("--identificar-consumidor"))
            identificar = 1;
        else if (a == QLatin1String("--sem-identificar-consumidor"))
            identificar = 2;
        else if (a == QLatin1String("--mesa-teclado"))
            mesaTeclado = true;
        else if (a == QLatin1String("--mesa-touch"))
            mesaTeclado = false;
        else if (a == QLatin1String("--cartao-teclado"))
            cartaoTeclado = true;
        else if (a == QLatin1String("--cartao-touch"))
            cartaoTeclado = false;
        else if (a == QLatin1String("--delivery-cupom-expedicao"))
            cupomDeliveryExpedicao = true;
        else if (a == QLatin1String("--exportar-cupom"))
            exportarCupom = true;
        else if (a == QLatin1String("--delivery-menu"))
            menuDelivery = true;
        else if (a == QLatin1String("--delivery-touch"))
            deliveryTouch = true;
        else if (a == QLatin1String("--delivery-teclado"))
            deliveryTouch = false;
        else if (a == QLatin1String("--garcom-mesa"))
            garcom = DemoSetup::TerminalGarcom::Mesa;
        else if (a == QLatin1String("--garcom-cartao"))
            garcom = DemoSetup::TerminalGarcom::Cartao;
        else if (a == QLatin1String("--sem-garcom"))
            garcom = DemoSetup::TerminalGarcom::Nenhum;
        else if (a == QLatin1String("--vendas-anteriores"))
            vendasAnteriores = true;
        else if (a == QLatin1String("--sincronismo") && i + 1 < argc) {
            const QString valor = QString::fromLocal8Bit(argv[++i]);
            const int porta = portaValida(valor);
            if (porta == 0) {
                std::fprintf(stderr, "Erro: porta inválida em --sincronismo: %s\n", qPrintable(valor));
                return 2;
            }
            // A second choice never silently replaces the first one.
            if (sincronismo >= 0 && sincronismo != porta) {
                std::fprintf(stderr, "Erro: --sincronismo %d em conflito com %s\n", porta,
                             sincronismo == 0 ? "--sem-sincronismo" : qPrintable(QStringLiteral("--sincronismo %1").arg(sincronismo)));
                return 2;
            }
            sincronismo = porta;
        } else if (a == QLatin1String("--atualizacao-tabelas"))
            atualizacaoTabelas = true;
        else if (a == QLatin1String("--sem-sincronismo")) {
            if (sincronismo > 0) {
                std::fprintf(stderr, "Erro: --sem-sincronismo em conflito com --sincronismo %d\n", sincronismo);
                return 2;
            }
            sincronismo = 0;
        }
        else if (a == QLatin1String("--tef"))
            tef = true;
        else if (a == QLatin1String("--tef-dedicado"))
            tefDedicado = true;
        else if (a == QLatin1String("--tef-sitef"))
            tefSiTef = true;
        else if (a == QLatin1String("--nfce"))
            nfce = qEnvironmentVariableIntValue("MENDRO_QFX_PORTA") > 0 ? qEnvironmentVariableIntValue("MENDRO_QFX_PORTA") : 8090;
        else if (a == QLatin1String("--fidelidade"))
            fidelidade = qEnvironmentVariableIntValue("MENDRO_FIDELIDADE_PORTA") > 0 ? qEnvironmentVariableIntValue("MENDRO_FIDELIDADE_PORTA")
                                                                                     : 8095;
        else if (a == QLatin1String("--fisco"))
            fisco = qEnvironmentVariableIntValue("MENDRO_FISCO_PORTA") > 0 ? qEnvironmentVariableIntValue("MENDRO_FISCO_PORTA") : 7460;
        else if (a == QLatin1String("--cupons"))
            cupons = true;
        else if (a == QLatin1String("--cupons-delivery"))
            cuponsDelivery = true;
        else if (a == QLatin1String("--descontos"))
            descontos = true;
        else if (a == QLatin1String("--vantagens"))
            vantagens = true;
        else if (a == QLatin1String("--etiquetas"))
            etiquetas = true;
        else if (a == QLatin1String("--cpf-pinpad"))
            cpfPinPad = true;
        else if (a == QLatin1String("--producao-por-lancamento"))
            producaoPorLancamento = true;
        else if (a == QLatin1String("--producao-prevenda"))
            producaoPreVenda = true;
        else if (a == QLatin1String("--givex"))
            givex = qEnvironmentVariableIntValue("MENDRO_FIDELIDADE_PORTA") > 0 ? qEnvironmentVariableIntValue("MENDRO_FIDELIDADE_PORTA")
                                                                                : 8095;
        else if (a == QLatin1String("--versao-paf") && i + 1 < argc)
            versaoPAF = QString::fromLocal8Bit(argv[++i]);
        else if (a == QLatin1String("--venda-manual"))
            vendaManualTouch = false;
        else if (a == QLatin1String("--venda-manual-touch"))
            vendaManualTouch = true;
        else if (a == QLatin1String("--servidor-caixa"))
            servidorCaixa = true;
        else if (a == QLatin1String("--servidor-caixa-fiscal"))
            servidorCaixa = servidorCaixaFiscal = true;
        else if (a == QLatin1String("--pedidos-online") || a == QLatin1String("--cupom-pedidos-online")) {
            pedidosOnline = qEnvironmentVariableIntValue("MENDRO_ZUNTFOOD_PORTA") > 0 ? qEnvironmentVariableIntValue("MENDRO_ZUNTFOOD_PORTA") : 7440;
            cupomPedidosOnline = cupomPedidosOnline || a == QLatin1String("--cupom-pedidos-online");
        }
        else if (a == QLatin1String("--quiosque"))
            ; // read above
        else if (a == QLatin1String("--quiosque-cupons"))
            quiosqueCupons = cupons = true; // the kiosk itself is read above
        else if (a == QLatin1String("--callcenter"))
            callCenter = true;
        else if (a == QLatin1String("--callcenter-layout2"))
            callCenterLayout2 = true;
        else if (a == QLatin1String("--catraca"))
            catraca = true;
        else if (a == QLatin1String("--cartao-antecipado"))
            cartaoAntecipado = true;
        else if (a == QLatin1String("--cartao-cliente"))
            cartaoCliente = true;
        else if (a == QLatin1String("--cartao-area"))
            cartaoArea = true;
        else if (a == QLatin1String("--conferencia-pedidos"))
            conferenciaPedidos = true;
        else if (a == QLatin1String("--autoatendimento"))
            autoatendimento = DemoSetup::AutoAtendimento::Lancamento;
        else if (a == QLatin1String("--autoatendimento-fechamento"))
            autoatendimento = DemoSetup::AutoAtendimento::Fechamento;
        else if (a == QLatin1String("--autoatendimento-balcao"))
            autoatendimento = DemoSetup::AutoAtendimento::Balcao;
        else if (a == QLatin1String("--sem-autoatendimento"))
            autoatendimento = DemoSetup::AutoAtendimento::Nenhum;
        else if (a == QLatin1String("--teclado"))
            modo = 1;
        else if (a == QLatin1String("--touch"))
            modo = 2;
        else
            pasta = a;
    }
    if (pasta.isEmpty())
        pasta = qEnvironmentVariableIsEmpty("MENDRO_DADOS") ? QDir::home().filePath(QStringLiteral("Mendro"))
                                                            : qEnvironmentVariable("MENDRO_DADOS");

    QStringList relatorio;
    QString erro;
    const bool ok = DemoSetup::criar(pasta, relatorio, erro);
    for (const QString &l : relatorio)
        std::printf("%s\n", qPrintable(l));
    if (!ok) {
        std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
        return 1;
    }
    if (modelo != 0) {
        QStringList r;
        if (!DemoSetup::definirImpressora(pasta, modelo, r, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        for (const QString &l : r)
            std::printf("%s\n", qPrintable(l));
    }
    if (!versaoPAF.isEmpty()) {
        if (!DemoSetup::definirVersaoPAF(pasta, versaoPAF, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Versão %s das regras do PAF-ECF (Menu Fiscal pela tecla F12; o leiaute novo na versão 5.6).\n", qPrintable(versaoPAF));
    }
    if (layout != -1) {
        if (!DemoSetup::definirLayoutVenda(pasta, layout, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Layout %d nas telas de venda touch.\n", layout);
    }
    if (identificar != 0) {
        if (!DemoSetup::definirIdentificacaoConsumidor(pasta, identificar == 1, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("%s\n", identificar == 1 ? "Venda balcão identifica o consumidor no início de cada venda."
                                               : "Venda balcão não identifica mais o consumidor no início da venda.");
    }
    if (tef) {
        if (!DemoSetup::definirTEF(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Cartão de crédito pago pelo gerenciador de TEF: mendro-tef-gp-sim %s %s\n",
                    qPrintable(QDir(pasta).absoluteFilePath(QStringLiteral("tef/req"))),
                    qPrintable(QDir(pasta).absoluteFilePath(QStringLiteral("tef/resp"))));
    }
    if (tefDedicado) {
        if (!DemoSetup::definirTEFDedicado(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Cartão de crédito pago pela biblioteca de TEF dedicado: inicie o programa com MENDRO_DTEF_DIR=%s\n",
                    qPrintable(QDir(pasta).absoluteFilePath(QStringLiteral("dpos8"))));
    }
    if (tefSiTef) {
        if (!DemoSetup::definirTEFSiTef(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Cartão de crédito pago pelo SiTef: inicie o programa com MENDRO_SITEF_DIR=%s\n",
                    qPrintable(QDir(pasta).absoluteFilePath(QStringLiteral("sitef"))));
    }
    if (cpfPinPad) {
        if (!DemoSetup::definirCPFPinPad(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("%s\n", "O CPF do consumidor pode ser digitado no pin pad do TEF (com --tef-dedicado ou --tef-sitef).");
    }
    if (mesaTeclado) {
        if (!DemoSetup::definirMesaTeclado(pasta, *mesaTeclado, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("%s\n", *mesaTeclado ? "Venda mesa do terminal 1 na tela de teclado." : "Venda mesa do terminal 1 na tela touch.");
    }
    if (deliveryTouch) {
        if (!DemoSetup::definirDeliveryTouch(pasta, *deliveryTouch, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("%s\n", *deliveryTouch ? "Delivery do terminal 1 nas telas touch." : "Delivery do terminal 1 na tela de teclado.");
    }
    if (exportarCupom) {
        if (!DemoSetup::definirExportacaoCupom(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("%s\n", "Arquivo de exportação de cada venda em ExportacaoCupom.");
    }
    if (cupomDeliveryExpedicao) {
        if (!DemoSetup::definirCupomDeliveryExpedicao(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("%s\n", "Cupom fiscal do delivery impresso na expedição.");
    }
    if (cartaoTeclado) {
        if (!DemoSetup::definirCartaoTeclado(pasta, *cartaoTeclado, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("%s\n", *cartaoTeclado ? "Venda cartão do terminal 1 na tela de teclado." : "Venda cartão do terminal 1 na tela touch.");
    }
    if (garcom) {
        if (!DemoSetup::definirTerminalGarcom(pasta, *garcom, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("%s\n", *garcom == DemoSetup::TerminalGarcom::Mesa     ? "Terminal 1 como terminal do garçom nas mesas."
                            : *garcom == DemoSetup::TerminalGarcom::Cartao ? "Terminal 1 como terminal do garçom nos cartões."
                                                                            : "Terminal 1 de volta a terminal de venda.");
    }
    // Without a port on this command line the one the store is configured with stays (the head
    // office's default 7420 for a store never synchronised).
    // (Read only when an option needs it: a run that changes nothing leaves the database untouched.)
    const int portaMatriz = sincronismo > 0                           ? sincronismo
                            : sincronismo == 0 || atualizacaoTabelas ? DemoSetup::portaSincronismo(pasta, 7420)
                                                                      : 7420;
    if (sincronismo >= 0) {
        if (!DemoSetup::definirSincronismo(pasta, sincronismo > 0, portaMatriz, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        if (sincronismo > 0)
            std::printf("Loja sincronizada com a matriz em 127.0.0.1:%d.\n", sincronismo);
        else
            std::printf("Loja sem sincronismo com a matriz.\n");
    }
    if (atualizacaoTabelas) {
        if (!DemoSetup::definirAtualizacaoTabelas(pasta, portaMatriz, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Arquivos de atualização de tabelas da matriz em %s (matriz-sim --tabelas): \"Comunicação\" > \"Atualização de Tabelas\".\n",
                    qPrintable(QDir::toNativeSeparators(QDir(pasta).filePath(QStringLiteral("matriz-tabelas")))));
    }
    if (nfce != 0) {
        if (!DemoSetup::definirNFCe(pasta, nfce, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Terminal 1 emite NFC-e pelo middleware em 127.0.0.1:%d (qfx-sim).\n", nfce);
    }
    if (fidelidade != 0) {
        if (!DemoSetup::definirFidelidade(pasta, fidelidade, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Programa de fidelidade Quirm em 127.0.0.1:%d (fidelidade-sim) e regra de desconto do pão de queijo.\n", fidelidade);
    }
    if (pedidosOnline != 0) {
        if (!DemoSetup::definirPedidosOnline(pasta, pedidosOnline, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Pedidos online da plataforma Zunt Food em 127.0.0.1:%d (zuntfood-sim): \"Importação Zunt Food\" no menu.\n", pedidosOnline);
    }
    if (cupomPedidosOnline) {
        if (!DemoSetup::definirCupomPedidosOnline(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("%s\n", "Documento fiscal dos pedidos online emitido na importação.");
    }
    if (callCenter) {
        if (!DemoSetup::definirCallCenter(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Call-center (layout ZUZazur): pedidos em %s; um pedido de exemplo aguarda o Gerenciador de Pedido de Call-Center.\n",
                    qPrintable(QDir::toNativeSeparators(QDir(pasta).absoluteFilePath(QStringLiteral("CallCenter/Pedidos")))));
    }
    if (callCenterLayout2) {
        if (!DemoSetup::definirCallCenterLayout2(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Call-center (layout AlSaraiva): pedidos em %s; o pedido 4501 aguarda a Importação de Pedido de Call-Center.\n",
                    qPrintable(QDir::toNativeSeparators(QDir(pasta).absoluteFilePath(QStringLiteral("CallCenter/Pedidos")))));
    }
    if (conferenciaPedidos) {
        if (!DemoSetup::definirConferenciaPedidos(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("%s\n", "Conferência com os dados do cliente impressa na importação dos pedidos (relatório 83).");
    }
    if (fisco != 0) {
        if (!DemoSetup::definirFisco(pasta, fisco, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Arquivos XML ao fisco pelo serviço de recepção em 127.0.0.1:%d (fisco-sim --porta %d --pasta <pasta>).\n", fisco, fisco);
    }
    if (cupons) {
        if (!DemoSetup::definirCupons(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Cupons promocionais na venda balcão, na mesa e no cartão: CORTESIA1 a CORTESIA5 (coxinha de cortesia); "
                    "categoria \"Cupom Promocional\" nas telas touch.\n");
    }
    if (cuponsDelivery) {
        if (!DemoSetup::definirCuponsDelivery(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Cupons promocionais também nos pedidos de delivery: CORTESIA1 a CORTESIA5 (coxinha de cortesia).\n");
    }
    if (quiosque) {
        if (!DemoSetup::definirQuiosque(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Terminal 1 como auto atendimento (\"Auto Atendimento\" no menu principal), com figuras em Imagens.\n");
    }
    if (quiosqueCupons) {
        if (!DemoSetup::definirQuiosqueCupons(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Banner do fã-clube ao lado dos grupos do auto atendimento: toque nele e digite CORTESIA1.\n");
    }
    if (descontos) {
        if (!DemoSetup::definirDescontos(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Descontos cadastrados, regras de desconto, arquivos Dotz (Configurações > Desconto; Comunicação > DOTZ) e a promoção "
                    "do Clube do café vigente (aviso na próxima abertura de caixa).\n");
    }
    if (vantagens) {
        if (!DemoSetup::definirVantagens(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Programa de fidelidade Vantagens: arquivos do dia em Comunicação > DOTZ (servidor FTP do parceiro em "
                    "127.0.0.1:2121, pasta vantagens).\n");
    }
    if (givex != 0) {
        if (!DemoSetup::definirGivex(pasta, givex, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Programa de fidelidade Givex em 127.0.0.1:%d (fidelidade-sim).\n", givex);
    }
    if (etiquetas) {
        if (!DemoSetup::definirEtiquetas(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Itens da cozinha em etiquetas (impressora 4), cada uma um arquivo em %s.\n",
                    qPrintable(QDir(pasta).absoluteFilePath(QStringLiteral("producao-etiquetas"))));
    }
    if (producaoPorLancamento) {
        if (!DemoSetup::definirProducaoPorLancamento(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Mesas e cartões enviam cada lançamento à tela de produção da cozinha (terminal de produção 3).\n");
    }
    if (producaoPreVenda) {
        if (!DemoSetup::definirProducaoPreVenda(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Terminal 1 como terminal de pré-venda: cada pré-venda encerrada imprime seus tickets de produção.\n");
    }
    if (relatorio.isEmpty() && modo == 0 && modelo == 0 && layout == -1 && identificar == 0 && !mesaTeclado && !cartaoTeclado
        && !garcom && !vendasAnteriores && sincronismo < 0 && !atualizacaoTabelas && !tef && !tefDedicado && !tefSiTef && nfce == 0 && versaoPAF.isEmpty()
        && fidelidade == 0 && !cupons && givex == 0 && pedidosOnline == 0 && fisco == 0 && !vendaManualTouch && !deliveryTouch
        && !servidorCaixa && !servidorCaixaFiscal && !cupomDeliveryExpedicao && !cupomPedidosOnline && !quiosque && !quiosqueCupons && !exportarCupom && !menuDelivery && !callCenter && !autoatendimento
        && !descontos && !callCenterLayout2 && !vantagens && !catraca && !conferenciaPedidos && !etiquetas
        && !cpfPinPad && !cartaoAntecipado && !producaoPorLancamento && !cartaoCliente && !cartaoArea && !producaoPreVenda && !cuponsDelivery)
        std::printf("Pasta de dados já preparada: %s\n", qPrintable(QDir::toNativeSeparators(pasta)));
    if (modo != 0) {
        if (!DemoSetup::definirBalcaoTeclado(pasta, modo == 1, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("%s\n", modo == 1 ? "Venda balcão do terminal 1 nas telas de teclado."
                                        : "Venda balcão do terminal 1 nas telas touch.");
    }
    if (vendaManualTouch) {
        if (!DemoSetup::definirVendaManual(pasta, *vendaManualTouch, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("%s\n", *vendaManualTouch ? "Venda manual (nota fiscal em papel) do terminal 1 na tela touch."
                                               : "Venda manual (nota fiscal em papel) do terminal 1 na tela de teclado.");
    }
    if (deliveryTouch && *deliveryTouch) {
        if (!DemoSetup::definirPedidosDeliveryTouch(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Venda delivery do terminal 1 no menu touch, com dois pedidos em aberto e um expedido hoje.\n");
    }
    if (menuDelivery) {
        if (!DemoSetup::definirMenuDelivery(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Menu Venda Delivery: pré-pedidos do call-center CC-1001 e CC-1002 em \"Importação de Call-Center\" e arquivo de "
                    "trade em %s.\n",
                    qPrintable(QDir::toNativeSeparators(QDir(pasta).filePath(QStringLiteral("Trade/TradeDelivery.csv")))));
    }
    if (servidorCaixa) {
        QStringList r;
        if (!DemoSetup::definirServidorCaixa(pasta, r, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        for (const QString &l : r)
            std::printf("%s\n", qPrintable(l));
        if (servidorCaixaFiscal) {
            if (!DemoSetup::definirVendaCartaoFiscal(pasta, erro)) {
                std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
                return 1;
            }
            std::printf("Venda cartão do terminal 1 no cupom fiscal, emitido ao finalizar o cartão.\n");
        }
        std::printf("Terminal 1 como terminal de cartões do servidor caixa em %s (MENDRO_DADOS=%s para o caixa).\n",
                    qPrintable(QDir::toNativeSeparators(QDir(pasta).absoluteFilePath(QStringLiteral("ServidorCaixa")))),
                    qPrintable(QDir::toNativeSeparators(QDir(pasta).absoluteFilePath(QStringLiteral("ServidorCaixa")))));
    }
    if (autoatendimento) {
        if (!DemoSetup::definirAutoAtendimento(pasta, *autoatendimento, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        switch (*autoatendimento) {
        case DemoSetup::AutoAtendimento::Lancamento:
            std::printf("Terminal 1 como estação de pesagem dos cartões (\"Venda Cartão\"): Salada por quilo, peso em gramas em %s.\n",
                        qPrintable(QDir(pasta).absoluteFilePath(QStringLiteral("balanca/PcScale.txt"))));
            break;
        case DemoSetup::AutoAtendimento::Fechamento:
            std::printf("Terminal 1 como estação de fechamento dos cartões na conta do cliente, com cupom fiscal (\"Venda Cartão\"; cartão 7001).\n");
            break;
        case DemoSetup::AutoAtendimento::Balcao:
            std::printf("Terminal 1 como balcão de auto atendimento que registra e cobra as vendas (\"Auto Atendimento Balcão\").\n");
            break;
        case DemoSetup::AutoAtendimento::Nenhum:
            std::printf("Terminal 1 de volta a terminal de venda.\n");
            break;
        }
    }
    if (vendasAnteriores) {
        if (!DemoSetup::gravarVendasAnteriores(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Vendas de anteontem e de ontem gravadas para os relatórios de faturamento.\n");
    }
    if (catraca) {
        if (!DemoSetup::definirCatraca(pasta, QCoreApplication::applicationDirPath(), erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Catracas dos cartões: banco da catraca em %s (fonte ODBC CATRACA de %s), cartões 21 a 23 de sócios; arquivos de "
                    "comando em %s.\n",
                    qPrintable(QDir(pasta).absoluteFilePath(QStringLiteral("catraca/telemat.db"))),
                    qPrintable(QDir(pasta).absoluteFilePath(QStringLiteral("odbc.ini"))),
                    qPrintable(QDir(pasta).absoluteFilePath(QStringLiteral("catraca/comandos"))));
    }
    if (cartaoAntecipado) {
        if (!DemoSetup::definirCartaoAntecipado(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Cartões abertos na entrada com portaria: \"Venda Cartão\" abre o menu \"Abrir Cartão\", \"Venda\" e "
                    "\"Alterar Portaria\".\n");
    }
    if (cartaoCliente) {
        if (!DemoSetup::definirCartaoCliente(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Cartões vendidos e pagos numa visita pedem o cliente no primeiro produto.\n");
    }
    if (cartaoArea) {
        if (!DemoSetup::definirCartaoArea(pasta, erro)) {
            std::fprintf(stderr, "Erro: %s\n", qPrintable(erro));
            return 1;
        }
        std::printf("Cartões pedem a mesa (área) ao serem abertos.\n");
    }
    return 0;
}
