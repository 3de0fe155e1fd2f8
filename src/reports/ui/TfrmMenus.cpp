#include "reports/ui/TfrmMenus.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/settings/TMDConfigFiscal.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untfuncoes_ecf.h"
#include "reports/MenuRelatorio.h"
#include "reports/ui/TfrmMesas.h"
#include "reports/ui/TfrmConsMapaVenda.h"
#include "reports/ui/TfrmFlashVendas.h"
#include "cash/MenuOperacional.h"
#include "reports/ui/TFrmRelaJustCancVend.h"
#include "reports/ui/TelaRelatorio.h"
#include "reports/ui/TfrmFatVenda.h"
#include "reports/ui/TfrmFaturamento.h"
#include "reports/ui/TfrmMenusControle.h"
#include "reports/ui/TfrmRelCadastro.h"
#include "reports/ui/TfrmPainelMetas.h"
#include "reports/ui/TfrmRelCartao.h"
#include "reports/ui/TfrmRelDesempenho.h"
#include "reports/staff/ui/MenusEquipe.h"
#include "kit/CampoMascara.h"
#include "kit/MendroBtnMenu.h"
#include "kit/MenuPrincipal.h"
#include "kit/Untfuncoes_executartela.h"
#include "kit/Untfuncoes_tela.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

TfrmMenuRelatorio::TfrmMenuRelatorio(QWidget *parent) : TMenuPadrao(QStringLiteral("CONSULTAS / RELATÓRIOS"), parent)
{
    setObjectName(QStringLiteral("frmMenuRelatorio"));
    // The main menu's button that opened the menu (it has the focus) lends it its colours, which
    // the report menus opened from here take in turn.
    if (auto *chamador = qobject_cast<MendroBtnMenu *>(QApplication::focusWidget()))
        setCoresBotoes(chamador->cor(), chamador->corDestaque());
    // Every report of the back office has its place, numbered down the columns; a report whose
    // screen is not in this build tells the operator so. Buttons registered under other numbers
    // follow.
    static const struct
    {
        int numero;
        const char *nome, *legenda;
    } fixos[] = {{1, "btn1", "Relação de Clientes"},
                 {2, "btn2", "Relação de produtos de venda"},
                 {3, "btn3", "Movimentação de produtos de venda"},
                 {4, "btn4", "Consulta de Faturamento"},
                 {5, "btn5", "Resultado Operacional (desempenho)"},
                 {6, "btn6", "Venda Balcão"},
                 {7, "btn7", "Venda Delivery"},
                 {8, "btn8", "Venda Mesa"},
                 {9, "btn9", "Venda Cartão"},
                 {10, "btnNotaManu", "NF. Manual"},
                 {11, "btn11", "Cupons Cancelados"},
                 {12, "btn12", "Observação"},
                 {13, "btnCheque", "Cheques"},
                 {14, "btnContraVale", "Movimentação de Contra-Vale"},
                 {15, "btnTxServico", "Taxa de serviço"},
                 {16, "btnFatGarcom", "Movimentação de Garçom"},
                 {17, "btnGorjeta", "Gorjeta"},
                 {18, "btnConsDesconto", "Desconto"},
                 {19, "btnMapaVenda", "Mapa de Vendas"},
                 {20, "btnConsCupoProm", "Consulta de Cupom Promocional"},
                 {21, "btnConsSang", "Consulta de Sangrias"},
                 {22, "btnRelMesasCartoes", "Mesas / Cartões"},
                 {23, "btnMoviFiscal", "Movimentação Fiscal"},
                 {24, "btnBanner", "Banner"},
                 {25, "btnRelPromoItem", "Promoção por Produto"},
                 {26, "btnRelGiroMesa", "Giro de Mesa"},
                 {27, "btnRelaProgEspe", "Programas de Fidelidade"},
                 {28, "btnJustCancVend", "Justificativa de Cancelamentos Venda Mesa"}};
    const std::vector<MenuRelatorio::Botao> registrados = MenuRelatorio::botoes();
    auto registrado = [&](int numero) -> const MenuRelatorio::Botao * {
        for (const MenuRelatorio::Botao &b : registrados)
            if (b.numero == numero)
                return &b;
        return nullptr;
    };
    // In homologation mode the menu keeps the first three columns: the reports outside it go, and
    // six move into the third column under new numbers (the column beyond is cut off).
    m_homologacao = MDConfigFiscal(ModuloAtual()).gb_SISTHMLG;
    const std::map<int, int> homologacao{{1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},
                                         {8, 8},   {9, 9},   {10, 10}, {11, 11}, {12, 12}, {15, 13}, {18, 14},
                                         {21, 15}, {22, 16}, {26, 17}, {27, 18}};
    for (const auto &f : fixos) {
        int numero = f.numero;
        if (m_homologacao) {
            const auto it = homologacao.find(f.numero);
            if (it == homologacao.end())
                continue;
            numero = it->second;
        }
        const MenuRelatorio::Botao *b = registrado(f.numero);
        const QString legenda = QString::fromUtf8(f.legenda);
        std::function<void()> abrir = b ? b->abrir : std::function<void()>();
        MendroBtnMenu *botao = adicionarBotao(numero, legenda, [abrir, legenda] { AbrirOuAvisar(abrir, legenda); });
        botao->setObjectName(QString::fromLatin1(f.nome));
    }
    // A screen registered here under a number of its own (30 on) comes after the 28 reports, from
    // the fifth column's fifth row on, and leaves the 28 where they are: the detailed period
    // statement of a customer's account, which has no other way in (the other statements and the
    // agreement payment are in the customers menu). The homologation layout holds the reports of
    // its three columns only.
    int extras = 0;
    if (!m_homologacao)
        for (const MenuRelatorio::Botao &b : registrados) {
            if (b.numero >= 1 && b.numero <= 28)
                continue;
            auto abrir = b.abrir;
            MendroBtnMenu *botao = adicionarBotao(b.numero, b.legenda, [abrir] { (void)Untfuncoes::ExecutarTela(abrir); });
            botao->setObjectName(b.nome);
            ++extras;
        }
    // The fiscal movement only where the store and this terminal issue consumer invoices; the fiscal
    // movement, banner and promotion reports are not offered in homologation mode.
    if (auto *fiscal = findChild<MendroBtnMenu *>(QStringLiteral("btnMoviFiscal")))
        fiscal->setEnabled(MDIdentity(ModuloAtual()).gb_NFCSAT && MDIdentity(ModuloAtual()).gb_PDVTrabNotaFiscCons);
    // Six rows of five columns (three in homologation mode), numbered down the columns; the
    // statements after them take the fifth column's last rows and a sixth. Narrower buttons so
    // the columns fit a 1366-px screen.
    for (MendroBtnMenu *b : botoes())
        b->setMinimumWidth(extras > 2 ? 200 : 230);
    setLinhasPorColuna(6);
    setColunas(m_homologacao ? 3 : extras > 2 ? 6 : 5);
}

void TfrmMenuRelatorio::keyPressEvent(QKeyEvent *e)
{
    // In homologation mode typed numbers move nothing.
    const bool digito = (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) || e->key() == Qt::Key_Backspace;
    if (m_homologacao && digito && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return;
    TMenuPadrao::keyPressEvent(e);
}

void TfrmMenuRelatorio::ExibirForm()
{
    Untfuncoes::TelaAlphaBlend fundo;
    TfrmMenuRelatorio menu;
    menu.exec();
}

TfrmMenuConsultaFaturamento::TfrmMenuConsultaFaturamento(QWidget *parent) : TMenuPadrao(QStringLiteral("FATURAMENTO"), parent)
{
    setObjectName(QStringLiteral("frmMenuConsultaFaturamento"));
    // The reports menu's button that opened it (it has the focus) lends it its colours, as the
    // other menus opened from there take them.
    if (auto *chamador = qobject_cast<MendroBtnMenu *>(QApplication::focusWidget()))
        setCoresBotoes(chamador->cor(), chamador->corDestaque());
    using T = TfrmFaturamento::Tipo;
    const struct
    {
        int numero;
        const char *legenda;
        T tipo;
    } botoes[] = {{1, "Faturamento - por Data", T::Data},
                  {2, "Faturamento - por Hora", T::Hora},
                  {3, "Faturamento por PDV - Resumido", T::Pdv},
                  {4, "Faturamento - 1/2 Hora", T::MeiaHora},
                  {5, "Faturamento por PDV e por Data", T::PdvData},
                  {6, "Faturamento por Operador - Resumido", T::Operador},
                  {7, "Faturamento por Operador e por Data", T::OperData}};
    for (const auto &b : botoes) {
        const T tipo = b.tipo;
        adicionarBotao(b.numero, QString::fromUtf8(b.legenda), [tipo] { (void)Untfuncoes::ExecutarTela([tipo] { TfrmFaturamento::ExibirForm(tipo); }); })
            ->setObjectName(QStringLiteral("btn%1").arg(b.numero));
    }
    // Two columns: 01 to 04 on the left, 05 to 07 on the right.
    setColunas(2);
}

void TfrmMenuConsultaFaturamento::ExibirForm()
{
    Untfuncoes::TelaAlphaBlend fundo;
    TfrmMenuConsultaFaturamento menu;
    menu.exec();
}

TfrmPeriodo::TfrmPeriodo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPeriodo"));
    setWindowTitle(QStringLiteral("Selecione o período"));
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Período"), this);
    rotulo->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    h->addWidget(rotulo);
    dedInicial = new QLineEdit(this);
    dedInicial->setObjectName(QStringLiteral("dedInicial"));
    dedInicial->setInputMask(QStringLiteral("99/99/9999"));
    Untfuncoes::DigitarDoInicio(dedInicial);
    h->addWidget(dedInicial);
    h->addWidget(new QLabel(QStringLiteral("à"), this));
    dedFinal = new QLineEdit(this);
    dedFinal->setObjectName(QStringLiteral("dedFinal"));
    dedFinal->setInputMask(QStringLiteral("99/99/9999"));
    Untfuncoes::DigitarDoInicio(dedFinal);
    h->addWidget(dedFinal);
    v->addLayout(h);
    auto *b = new QHBoxLayout;
    auto *confirmar = new QPushButton(QStringLiteral("&Confirmar (F5)"), this);
    confirmar->setObjectName(QStringLiteral("btConfirmar"));
    confirmar->setAutoDefault(false);
    connect(confirmar, &QPushButton::clicked, this, &TfrmPeriodo::btConfirmarClick);
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar (F6)"), this);
    cancelar->setObjectName(QStringLiteral("btCancelar"));
    cancelar->setAutoDefault(false);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    b->addWidget(confirmar);
    b->addWidget(cancelar);
    v->addLayout(b);
    Relatorios::BarraStatus(*this, v); // a click opens the fiscal menu
}

void TfrmPeriodo::btConfirmarClick()
{
    for (auto [campo, texto] : {std::pair{dedInicial, "Data inicial inválida."}, std::pair{dedFinal, "Data final inválida."}}) {
        if (!QDate::fromString(campo->text(), QStringLiteral("dd/MM/yyyy")).isValid()) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Data Inválida."));
            Untfuncoes::MensagemSistema(QStringLiteral("ATENÇÃO"), QString::fromUtf8(texto));
            campo->setFocus();
            return;
        }
    }
    accept();
}

void TfrmPeriodo::keyPressEvent(QKeyEvent *e)
{
    if (!(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        switch (e->key()) {
        case Qt::Key_F5:
            btConfirmarClick();
            return;
        case Qt::Key_F6:
            reject();
            return;
        case Qt::Key_F7:
            return; // F6 cancels here
        case Qt::Key_Return:
        case Qt::Key_Enter:
            focusNextChild();
            return;
        default:
            break;
        }
    }
    if (!Relatorios::TeclaJanela(*this, e))
        QDialog::keyPressEvent(e);
}

bool TfrmPeriodo::ExibirForm(QDate &Inicial, QDate &Final)
{
    TfrmPeriodo d;
    if (d.exec() != QDialog::Accepted)
        return false;
    // The order of the two dates is the caller's to judge.
    Inicial = QDate::fromString(d.dedInicial->text(), QStringLiteral("dd/MM/yyyy"));
    Final = QDate::fromString(d.dedFinal->text(), QStringLiteral("dd/MM/yyyy"));
    return true;
}

void RegistrarRelatoriosVendas()
{
    using M = VendasModo::Modo;
    MenuRelatorio::registrar({4, QStringLiteral("btn4"), QStringLiteral("Consulta de Faturamento"), [] { TfrmMenuConsultaFaturamento::ExibirForm(); }});
    MenuRelatorio::registrar({5, QStringLiteral("btn5"), QStringLiteral("Resultado Operacional (desempenho)"), [] { TfrmRelDesempenho::ExibirForm(); }});
    MenuRelatorio::registrar({6, QStringLiteral("btn6"), QStringLiteral("Venda Balcão"), [] { TfrmFatVenda::ExibirForm(M::Balcao); }});
    // The delivery button is taken over by the delivery reports menu (RegistrarRelatoriosEquipe, below).
    MenuRelatorio::registrar({7, QStringLiteral("btn7"), QStringLiteral("Venda Delivery"), [] { TfrmFatVenda::ExibirForm(M::Delivery); }});
    MenuRelatorio::registrar({8, QStringLiteral("btn8"), QStringLiteral("Venda Mesa"), [] { TfrmFatVenda::ExibirForm(M::Mesa); }});
    RegistrarRelatoriosCartao();
    RegistrarPainelMetas();
    MenuRelatorio::registrar({10, QStringLiteral("btnNotaManu"), QStringLiteral("NF. Manual"), [] { TfrmFatVenda::ExibirForm(M::Manual); }});
    MenuRelatorio::registrar({22, QStringLiteral("btnRelMesasCartoes"), QStringLiteral("Mesas / Cartões"), [] { TfrmRelMesasAberta::ExibirForm(); }});
    MenuOperacionalServicos::instancia().flashVendas = [] { TfrmFlashVendas::ExibirForm(true); };
    MenuRelatorio::registrar({26, QStringLiteral("btnRelGiroMesa"), QStringLiteral("Giro de Mesa"), [] { TfrmFatGiroMesa::ExibirForm(); }});
    MenuRelatorio::registrar({19, QStringLiteral("btnMapaVenda"), QStringLiteral("Mapa de Vendas"), [] { TfrmConsMapaVenda::ExibirForm(); }});
    RegistrarJustificativaCancelamento();
    RegistrarRelatoriosCadastro();
    RegistrarRelatoriosEquipe();
    MenuPrincipal::Botao b;
    b.ordem = 135;
    b.legenda = QStringLiteral("Consulta / Relatório");
    b.abrir = [] { TfrmMenuRelatorio::ExibirForm(); };
    MenuPrincipal::registrar(b);
}
