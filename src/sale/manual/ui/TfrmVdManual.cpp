#include "sale/manual/ui/TfrmVdManual.h"
#include "kit/CampoValor.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/settings/TMDSettings.h"
#include "sale/composition/ui/DialogosTecladoVenda.h"
#include "sale/finalize/ui/FigurasDiaTitulo.h"
#include "kit/CampoMascara.h"
#include "sale/composition/ui/PecasTecladoVenda.h"
#include "sale/composition/LancamentoTela.h"
#include "sale/finalize/IdentificacaoPinPad.h"
#include "sale/finalize/ui/TfrmIdentificarCliente.h"
#include "sale/finalize/ui/TfrmIdentificarClientePinPad.h"
#include "sale/manual/RegrasManual.h"
#include "sale/manual/TmdManual.h"
#include "sale/manual/ui/TfrmTouchIdentificaCupom.h"
#include "sale/manual/ui/VendaManual.h"
#include "sale/model/RegrasLancamento.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/Untfuncoes_venda.h"
#include "sale/model/TiposVenda.h"
#include "printing/Untfuncoes_gaveta.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kModoTeclado = QStringLiteral("D");

QString dataCaixa()
{
    return MDIdentity->dCAI_DATA.toString(QStringLiteral("dd/MM/yyyy"));
}
} // namespace

void TfrmVdManual::ExibirForm()
{
    TmdManual &m = TmdManual::criar();
    {
        TfrmVdManual tela;
        tela.setWindowState(Qt::WindowFullScreen); // as every sale screen, it takes the whole display
        m.sVEN_NUMSERIE.clear();
        tela.exec();
    }
    TmdManual::liberar();
}

TfrmVdManual::TfrmVdManual(QWidget *parent) : QDialog(parent)
{
    QVBoxLayout *layout = nullptr;
    QWidget *pnlTitulo = PecasTecladoVenda::iniciarTela(this, QStringLiteral("frmVdManual"), QStringLiteral("Movimentação de Balcão"), layout);
    m_figuras = new FigurasDiaTitulo(pnlTitulo, this);

    QVBoxLayout *ent = nullptr;
    QWidget *pnl = PecasTecladoVenda::painelLancto(this, ent);
    // The paper note's header.
    auto *nota = new QGridLayout;
    const auto campo = [pnl](const char *nome, int tamanho, const QString &padrao) {
        return PecasTecladoVenda::campo(pnl, nome, tamanho, padrao, 14);
    };
    edtNroOrdem = campo("edtNroOrdem", 6, QStringLiteral("[0-9]*"));
    edtSerie = campo("edtSerie", 3, QStringLiteral("[0-9A-Za-z]*"));
    edtSubserie = campo("edtSubserie", 2, QStringLiteral("[0-9A-Za-z]*"));
    mkeEmissao = campo("mkeEmissao", 10, QStringLiteral("[0-9/]*"));
    mkeEmissao->setInputMask(QStringLiteral("99/99/9999"));
    // The mask takes the digits alone; a pattern of its own refused the mask's blanks, so nothing
    // typed over the date stayed.
    mkeEmissao->setValidator(nullptr);
    Untfuncoes::DigitarDoInicio(mkeEmissao);
    mkeEmissao->setReadOnly(true);
    // Wide enough for the whole date in its font: a narrower field scrolled its first digit away.
    mkeEmissao->setMinimumWidth(mkeEmissao->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    cbxTipoVenda = new QComboBox(pnl);
    cbxTipoVenda->setObjectName(QStringLiteral("cbxTipoVenda"));
    cbxTipoVenda->addItems({QStringLiteral("Balcão"), QStringLiteral("Delivery"), QStringLiteral("Mesa"), QStringLiteral("Cartão")});
    cbxTipoVenda->setCurrentIndex(-1);
    nota->addWidget(PecasTecladoVenda::legenda(pnl, QStringLiteral("Nº. de Ordem")), 0, 0);
    nota->addWidget(PecasTecladoVenda::legenda(pnl, QStringLiteral("Série")), 0, 1);
    nota->addWidget(PecasTecladoVenda::legenda(pnl, QStringLiteral("Subsérie")), 0, 2);
    nota->addWidget(PecasTecladoVenda::legenda(pnl, QStringLiteral("Data da Emissão")), 0, 3);
    nota->addWidget(edtNroOrdem, 1, 0);
    nota->addWidget(edtSerie, 1, 1);
    nota->addWidget(edtSubserie, 1, 2);
    nota->addWidget(mkeEmissao, 1, 3);
    nota->addWidget(PecasTecladoVenda::legenda(pnl, QStringLiteral("Tipo de Venda")), 2, 0, 1, 4);
    nota->addWidget(cbxTipoVenda, 3, 0, 1, 4);
    ent->addLayout(nota);
    for (QLineEdit *e : {edtSerie, edtSubserie})
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t != t.toUpper())
                e->setText(t.toUpper());
        });

    // The consumer.
    lblVEN_NOMECLI = PecasTecladoVenda::valor(pnl, "lblVEN_NOMECLI", 10);
    lblVEN_CPFCNPJ = PecasTecladoVenda::valor(pnl, "lblVEN_CPFCNPJ", 10);
    lblVEN_ENDERECOCLI = PecasTecladoVenda::valor(pnl, "lblVEN_ENDERECOCLI", 10);
    auto *cli = new QGridLayout;
    cli->addWidget(lblVEN_NOMECLI, 0, 0);
    cli->addWidget(lblVEN_CPFCNPJ, 0, 1);
    cli->addWidget(lblVEN_ENDERECOCLI, 1, 0, 1, 2);
    ent->addLayout(cli);

    // The item line.
    ent->addWidget(PecasTecladoVenda::legenda(pnl, QStringLiteral("Código do Produto")));
    edProduto = campo("edProduto", 15, QStringLiteral("[0-9]*"));
    ent->addWidget(edProduto);
    lbDescricao = PecasTecladoVenda::valor(pnl, "lbDescricao", 14);
    ent->addWidget(lbDescricao);
    auto *item = new QGridLayout;
    item->addWidget(PecasTecladoVenda::legenda(pnl, QStringLiteral("Alíquota")), 0, 0);
    item->addWidget(PecasTecladoVenda::legenda(pnl, QStringLiteral("Quantidade")), 0, 1);
    item->addWidget(PecasTecladoVenda::legenda(pnl, QStringLiteral("Valor Unitário")), 0, 2);
    item->addWidget(PecasTecladoVenda::legenda(pnl, QStringLiteral("Unidade")), 0, 3);
    edtAliquota = campo("edtAliquota", 5, QStringLiteral("[0-9FINfin,.]*"));
    edQtde = campo("edQtde", 8, QStringLiteral("[0-9]*,?[0-9]{0,3}"));
    Untfuncoes::CampoValor(edQtde, Untfuncoes::FormatoValor{3, 7, false, false}); // a point typed is the comma
    lbVlrUnitario = PecasTecladoVenda::valor(pnl, "lbVlrUnitario", 14);
    lbUnidade = PecasTecladoVenda::valor(pnl, "lbUnidade", 12);
    item->addWidget(edtAliquota, 1, 0);
    item->addWidget(edQtde, 1, 1);
    item->addWidget(lbVlrUnitario, 1, 2);
    item->addWidget(lbUnidade, 1, 3);
    item->addWidget(PecasTecladoVenda::legenda(pnl, QStringLiteral("Subtotal")), 2, 0);
    lbSubtotal = PecasTecladoVenda::valor(pnl, "lbSubtotal", 14);
    item->addWidget(lbSubtotal, 3, 0, 1, 2);
    ent->addLayout(item);
    ent->addStretch(1);

    PecasTecladoVenda::GradeBotoes botoes(pnl);
    btConsProd = botoes.botao(QStringLiteral("Cons. Produto [F2]"), "btConsProd");
    btConsLancto = botoes.botao(QStringLiteral("Cons. Lançto. [F3]"), "btConsLancto");
    btExcluir = botoes.botao(QStringLiteral("Excluir Item [F4]"), "btExcluir");
    btFinalizar = botoes.botao(QStringLiteral("Finalizar [F5]"), "btFinalizar");
    btCombinar = botoes.botao(QStringLiteral("Prod. Combinado [ESPAÇO]"), "btCombinar");
    btObservacao = botoes.botao(QStringLiteral("Observação [*]"), "btObservacao");
    btCompor = botoes.botao(QStringLiteral("Compor Produto [F12]"), "btCompor");
    PecasTecladoVenda::destacarFinalizar(btFinalizar);
    ent->addWidget(botoes.painel());

    QPlainTextEdit *memo = nullptr;
    QWidget *pnlBgTotal = nullptr;
    QWidget *pnlCupom = PecasTecladoVenda::painelCupom(this, "lblCupom", memo, pnlBgTotal);
    memCupom = memo;
    QGridLayout *totais = PecasTecladoVenda::gradeTotais(pnlBgTotal);
    lbVlrTotal = PecasTecladoVenda::linhaTotal(totais, QStringLiteral("Total"), "lbVlrTotal", 0);
    PecasTecladoVenda::montarCorpo(this, layout, pnl, pnlCupom);

    connect(edtNroOrdem, &QLineEdit::returnPressed, this, [this] {
        if (edtNroOrdem->text().trimmed().isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite o número de ordem da Nota Fiscal."));
            return;
        }
        edtSerie->setFocus();
    });
    connect(edtSerie, &QLineEdit::returnPressed, this, [this] {
        if (edtSerie->text().trimmed().isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite a série da Nota Fiscal."));
            return;
        }
        edtSubserie->setFocus();
    });
    connect(edtSubserie, &QLineEdit::returnPressed, this, [this] { (void)confirmarCabecalho(); });
    connect(edProduto, &QLineEdit::returnPressed, this, [this] { carregarProduto(); });
    connect(edtAliquota, &QLineEdit::returnPressed, this, &TfrmVdManual::confirmarAliquota);
    connect(edQtde, &QLineEdit::returnPressed, this, &TfrmVdManual::lancarItem);
    connect(btConsProd, &QPushButton::clicked, this, &TfrmVdManual::consultarProduto);
    connect(btConsLancto, &QPushButton::clicked, this, [this] {
        TmdManual &m = *mdManual;
        const DialogosTecladoVenda &dlg = DialogosTecladoVenda::instancia();
        if (btConsLancto->isEnabled() && dlg.ConsLancto)
            dlg.ConsLancto(m.iVEN_CONTROLE);
    });
    connect(btExcluir, &QPushButton::clicked, this, &TfrmVdManual::excluirItem);
    connect(btFinalizar, &QPushButton::clicked, this, &TfrmVdManual::finalizar);
    connect(btCompor, &QPushButton::clicked, this, &TfrmVdManual::compor);
    connect(btCombinar, &QPushButton::clicked, this, [this] {
        if (!btCombinar->isEnabled() || m_combinando)
            return;
        m_combinando = true;
        limparItem();
        (void)VendaManual::CombinarNaNota(kModoTeclado); // a refusal or a cancelled screen changes nothing
        ConfigurarBotoes();
        atualizar();
        edProduto->setFocus();
        m_combinando = false;
    });
    // Space in the product field: "Prod. Combinado"; its focus renames the product search.
    for (QWidget *w : std::initializer_list<QWidget *>{edProduto, edQtde, edtAliquota, mkeEmissao, cbxTipoVenda, edtNroOrdem,
                                                       edtSerie, edtSubserie})
        w->installEventFilter(this);
    connect(btObservacao, &QPushButton::clicked, this, [this] {
        if (!btObservacao->isEnabled())
            return;
        const DialogosTecladoVenda &dlg = DialogosTecladoVenda::instancia();
        if (m_tagObservacao == 1) {
            // From the product field: the observations of the items launched.
            (void)chamarOuAvisar(dlg.ObsItem, {true, QStringLiteral("A observação dos itens")}); // cancelled changes nothing
            edProduto->setFocus();
            return;
        }
        if (dlg.Observacao)
            (void)dlg.Observacao(mdManual->sVIT_OBSERVACAO); // cancelled keeps the observation as it was
        edQtde->setFocus();
    });

    mdManual->aoAtualizarTela = [this](const QString &) { atualizar(); };
    mdManual->InicializarVenda(kModoTeclado);
    novaNota();
}

TfrmVdManual::~TfrmVdManual()
{
    if (mdManual)
        mdManual->aoAtualizarTela = nullptr;
}

void TfrmVdManual::atualizar()
{
    TmdManual &m = *mdManual;
    memCupom->setPlainText(m.memCupom.join(QLatin1Char('\n')));
    lbVlrTotal->setText(m.lbVlrTotal);
    lbSubtotal->setText(m.lbSubtotal);
}

void TfrmVdManual::editarNota(bool editavel)
{
    for (QLineEdit *e : {edtNroOrdem, edtSerie, edtSubserie, mkeEmissao})
        e->setReadOnly(!editavel);
}

// A new note: the header is typed again, with the store's series and sub-series proposed.
void TfrmVdManual::novaNota()
{
    TmdManual &m = *mdManual;
    if (m.bVendaAberta)
        return;
    m.InicializarVenda(kModoTeclado);
    limparItem();
    editarNota(true);
    edtNroOrdem->clear();
    edtSerie->setText(MDSettings->LerConfiguracao(QStringLiteral("CFG_MANSERIE")).trimmed().toUpper().left(3));
    edtSubserie->setText(MDSettings->LerConfiguracao(QStringLiteral("CFG_MANSUBSERIE")).trimmed().toUpper().left(2));
    mkeEmissao->setText(dataCaixa());
    cbxTipoVenda->setCurrentIndex(-1);
    mostrarCliente();
    ConfigurarBotoes();
    edtNroOrdem->setFocus();
}

bool TfrmVdManual::confirmarCabecalho()
{
    TmdManual &m = *mdManual;
    if (m.bVendaAberta) {
        (void)identificarCliente(); // the consumer is optional
        cbxTipoVenda->setFocus();
        return true;
    }
    const int numero = edtNroOrdem->text().trimmed().toInt();
    if (numero < 1) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite o número de ordem da Nota Fiscal."));
        edtNroOrdem->setFocus();
        return false;
    }
    if (edtSerie->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite a Série da Nota Fiscal."));
        edtSerie->setFocus();
        return false;
    }
    const QDate emissao = QDate::fromString(mkeEmissao->text(), QStringLiteral("dd/MM/yyyy"));
    if (!emissao.isValid()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Data Inválida."));
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Data de emissão inválida."));
        mkeEmissao->setFocus();
        return false;
    }
    if (!m.ConsVendaManual(numero, edtSerie->text(), edtSubserie->text())) {
        edtNroOrdem->selectAll();
        edtNroOrdem->setFocus();
        return false;
    }
    m.iVMA_NUMERO = numero;
    m.sVMA_SERIE = edtSerie->text().trimmed();
    m.sVMA_SUBSERIE = edtSubserie->text().trimmed();
    m.dVMA_DTEMISSAO = emissao;
    m.sVEN_SITUACAO = QStringLiteral(" ");
    // The consumer is asked once the subseries' Enter is over, then the kind takes the focus.
    QTimer::singleShot(0, this, [this] {
        (void)identificarCliente(); // the consumer is optional
        cbxTipoVenda->setFocus();
    });
    return true;
}

void TfrmVdManual::confirmarTipoVenda()
{
    TmdManual &m = *mdManual;
    if (cbxTipoVenda->currentIndex() < 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Selecione um tipo de venda."));
        cbxTipoVenda->setFocus();
        return;
    }
    m.AlterarTipoVenda(cbxTipoVenda->currentIndex() + 1);
    // The note's fields are locked from the first product on; the buttons are set before the
    // product field is entered, so that its entry finds the combination enabled.
    editarNota(false);
    ConfigurarBotoes();
    // Locking the fields may have moved the focus there already, before the buttons were set.
    const bool focado = edProduto->hasFocus();
    edProduto->setFocus();
    if (focado)
        combinacaoAutomatica();
}

bool TfrmVdManual::identificarCliente()
{
    TmdManual &m = *mdManual;
    TfrmIdentificarCliente::Dados d{.TipoDoc = m.iDOI_CODIGO, .sDoc = m.sDOC_DOCUMENTO, .Nome = m.sVEN_NOMECLI,
                                    .Endereco = m.sVEN_ENDERECOCLI, .Dotz = m.sVEN_DOTZID};
    const bool confirmado =
        IdentificacaoPinPad::ClienteInterativo() // the consumer may type the CPF on the PIN pad
            ? TfrmIdentificarClientePinPad::Identificar({.TipoVenda = tvManual, .TipoVendaManual = m.TipoVenda, .DOTZID = d.Dotz,
                                                         .CONTROLE = m.iVEN_CONTROLE},
                                                        d.TipoDoc, d.sDoc, d.Nome, d.Endereco, &d.Dotz)
            : TfrmIdentificarCliente::ExibirForm(tvManual, d, m.iVEN_CONTROLE, true, false, false);
    if (confirmado)
        m.AlterarConsumidor(d.TipoDoc, d.sDoc, d.Nome, d.Endereco);
    mostrarCliente();
    return confirmado;
}

void TfrmVdManual::mostrarCliente()
{
    TmdManual &m = *mdManual;
    lblVEN_NOMECLI->setText(m.sVEN_NOMECLI);
    lblVEN_CPFCNPJ->setText(m.sDOC_DOCUMENTO);
    lblVEN_ENDERECOCLI->setText(m.sVEN_ENDERECOCLI);
}

void TfrmVdManual::limparItem()
{
    m_produtoCarregado = false;
    m_pesado = false;
    edProduto->clear();
    edtAliquota->clear();
    edQtde->clear();
    lbDescricao->clear();
    lbUnidade->clear();
    lbVlrUnitario->clear();
    lbSubtotal->setText(QStringLiteral("0,00"));
}

void TfrmVdManual::carregarProduto(int PNI_NIVEL)
{
    TmdManual &m = *mdManual;
    if (edtSerie->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite a Série da Nota Fiscal."));
        edtSerie->setFocus();
        return;
    }
    const QString codigo = edProduto->text().trimmed();
    if (codigo.isEmpty())
        return;
    if (Untfuncoes::VerificarChamadaComposicao(codigo.toInt())) {
        if (chamarComposicao(codigo.toInt()))
            limparItem();
        return;
    }
    Currency qtde = m.rQtdeAux;
    m_produtoCarregado = m.CarregarProduto(codigo, kModoTeclado, qtde, PNI_NIVEL);
    if (!m_produtoCarregado) {
        edProduto->selectAll();
        return;
    }
    m.rQtdeAux = qtde;
    edProduto->setText(QString::number(m.iPRO_CODIGO));
    lbDescricao->setText(Untfuncoes::DescricaoNivel(m.sPRO_DESCRICAO.trimmed(), m.sPNI_DESCRICAO.trimmed()));
    lbUnidade->setText(m.sPRO_UNIDADE);
    lbVlrUnitario->setText(m.vPNI_VALOR.format(QStringLiteral("###,##0.00")));
    edtAliquota->setText(m.sALI_FISCAL);
    // A scale label brings its weight: shown, and launched once the rate is accepted.
    edQtde->setText(m.bPRO_BALANCA && !m.bEtiqueta ? QStringLiteral("0") : qtde.format(Untfuncoes::MascaraQTDE()).trimmed());
    lbSubtotal->clear();
    m.sVIT_OBSERVACAO.clear();
    edtAliquota->setFocus();
    edtAliquota->selectAll();
    m_pesado = m.bEtiqueta; // the label's weight needs no supervisor
    if (m.bEtiqueta)
        return;
    // A product sold by weight takes the scale's weight and is launched at once.
    Currency peso;
    if (LancamentoTela::LerBalanca(m, RegrasDoCaminho(CaminhoLancamento::Manual), peso)) {
        m_pesado = true;
        edQtde->setText(peso.format(Untfuncoes::MascaraQTDE()).trimmed());
        lancarItem();
    }
}

void TfrmVdManual::confirmarAliquota()
{
    QString aliquota = edtAliquota->text();
    if (aliquota.trimmed().isEmpty())
        return;
    if (!RegrasManual::ConfirmarAliquota(aliquota)) {
        edtAliquota->clear();
        edtAliquota->setFocus();
        return;
    }
    mdManual->sALI_FISCAL = aliquota;
    edtAliquota->setText(aliquota);
    edQtde->setFocus();
    edQtde->selectAll();
    if (m_produtoCarregado && mdManual->bEtiqueta)
        lancarItem(); // the label's quantity: nothing to type
}

void TfrmVdManual::lancarItem()
{
    TmdManual &m = *mdManual;
    if (edQtde->text().trimmed().isEmpty())
        return;
    if (edProduto->text().trimmed().isEmpty() || !m_produtoCarregado) {
        edProduto->setFocus();
        return;
    }
    if (edtAliquota->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Preencha o campo alíquota."));
        edtAliquota->setFocus();
        return;
    }
    QString aliquota = edtAliquota->text();
    if (!RegrasManual::ConfirmarAliquota(aliquota)) {
        edtAliquota->clear();
        edtAliquota->setFocus();
        return;
    }
    m.sALI_FISCAL = aliquota;
    bool ok = false;
    const Currency qtde = Currency::fromString(edQtde->text().trimmed(), &ok);
    if (!ok || qtde <= Currency()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Quantidade inválida."));
        edQtde->setFocus();
        edQtde->selectAll();
        return;
    }
    // A weight typed by hand for a product sold by weight may need a supervisor.
    if (m.bPRO_BALANCA && !m_pesado && !Untfuncoes::VerificaAutorizacaoPesoManualBalanca(QStringLiteral("MANUAL"), false, m.iPRO_CODIGO)) {
        edQtde->selectAll();
        return;
    }
    if (!MDVenda->ValidarQtdeConfirmarLancto(qtde)) {
        edQtde->selectAll();
        return;
    }
    if (!m.bVendaAberta && !m.NovaVenda(kModoTeclado, QDate::fromString(mkeEmissao->text(), QStringLiteral("dd/MM/yyyy")))) {
        novaNota();
        return;
    }
    Currency resto = m.rQtdeAux;
    // Launched, the line keeps showing the item (its description, rate, quantity and value) until
    // the next product; not launched, the whole line is emptied.
    if (m.LanctoItem(resto, m.iPRO_CODIGO, kModoTeclado, qtde)) {
        m_produtoCarregado = false;
        m_pesado = false;
        edProduto->clear();
    } else {
        limparItem();
    }
    lbVlrTotal->setText(m.lbVlrTotal);
    edProduto->setFocus();
    ConfigurarBotoes(); // back on the product, with the item's value
}

bool TfrmVdManual::chamarComposicao(int produto)
{
    TmdManual &m = *mdManual;
    // Only while the store enables "Compor Produto": a product that composes by itself is then
    // neither composed nor launched.
    if (!btCompor->isEnabled())
        return false;
    const bool composto = chamarOuAvisar(TmdManual::ganchos().ComposicaoAutomatica, {true, QStringLiteral("A composição de produtos")},
                                         produto, kModoTeclado)
                              .value_or(false);
    if (composto) {
        m.bVendaAlterada = true;
        m.VerificarCombos();
    }
    ConfigurarBotoes();
    atualizar();
    return composto;
}

void TfrmVdManual::compor()
{
    if (!btCompor->isEnabled())
        return;
    (void)chamarComposicao(0); // a cancelled composition changes nothing
    edProduto->setFocus();
}

void TfrmVdManual::consultarProduto()
{
    if (!btConsProd->isEnabled())
        return;
    const DialogosTecladoVenda &dlg = DialogosTecladoVenda::instancia();
    int produto = 0, nivel = 0;
    if (dlg.ConsProduto && dlg.ConsProduto(produto, nivel, FiltroConsProduto::Venda(tvManual)) && produto > 0 && nivel > 0) {
        // The product is looked up at the price level chosen in the search.
        edProduto->setText(QString::number(produto));
        carregarProduto(nivel);
        return;
    }
    edProduto->setFocus();
}

void TfrmVdManual::excluirItem()
{
    TmdManual &m = *mdManual;
    const DialogosTecladoVenda &dlg = DialogosTecladoVenda::instancia();
    if (!btExcluir->isEnabled() || !m.bVendaAberta)
        return;
    if (!dlg.ExcItem) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("A exclusão de itens ainda não está disponível neste terminal."));
        return;
    }
    QStringList linhas;
    if (dlg.ExcItem(m.iVEN_CONTROLE, false, linhas, false)) {
        m.bVendaAlterada = true;
        limparItem();
        m.RecalcularTotal();
        m.memCupom << linhas;
        m.VerificarCombos();
        atualizar();
    }
    ConfigurarBotoes();
    edProduto->setFocus();
}

void TfrmVdManual::finalizar()
{
    TmdManual &m = *mdManual;
    if (!btFinalizar->isEnabled())
        return;
    bool fechou = false;
    if (m.bVendaAberta && m.VendaPossuiItens()) {
        fechou = m.FinalizarVenda(kModoTeclado);
        if (fechou)
            m.InicializarVenda(kModoTeclado);
    } else {
        // A note without items closes at value zero, tied to the fiscal coupon the customer got.
        m.sVEN_NUMSERIE.clear();
        m.sVEN_COO.clear();
        QString serie, coo;
        if (!TfrmTouchIdentificaCupom::ExibirForm(serie, coo))
            return;
        if (!m.VincularCupom(serie, coo, kModoTeclado, QDate::fromString(mkeEmissao->text(), QStringLiteral("dd/MM/yyyy")))) {
            novaNota();
            return;
        }
        fechou = m.FinalizarVendaZerada(kModoTeclado);
    }
    atualizar();
    if (m_figuras->ativo())
        m_figuras->Atualizar();
    if (fechou || !m.bVendaAberta)
        novaNota();
}

int TfrmVdManual::BotoesDoCampo(CampoFoco campo, const EstadoNota &e)
{
    const int produto = ConsProduto | Combinado | Compor;
    switch (campo) {
    case CampoFoco::Nota:
    case CampoFoco::Aliquota:
        return 0;
    case CampoFoco::TipoVenda:
        return e.totalAcimaDeZero ? ConsLancto | ExcluirItem | Finalizar : 0;
    case CampoFoco::Produto:
        if (e.totalAcimaDeZero)
            return produto | ConsLancto | ExcluirItem | Finalizar | Observacao;
        // A note of no value closes only at value zero, tied to a fiscal coupon, when the store allows it.
        if (e.fecharZerada && (!e.vendaAberta || !e.possuiItens))
            return produto | Finalizar;
        return produto;
    case CampoFoco::Qtde:
        return Observacao;
    case CampoFoco::Emissao:
        return -1;
    }
    return 0;
}

void TfrmVdManual::ConfigurarBotoes()
{
    TmdManual &m = *mdManual;
    // The field with the focus (the window's own, also while a dialog over it is active); a
    // button holding it keeps the last field's table.
    const QWidget *f = focusWidget();
    if (f == edtNroOrdem || f == edtSerie || f == edtSubserie)
        m_campo = CampoFoco::Nota;
    else if (f == cbxTipoVenda)
        m_campo = CampoFoco::TipoVenda;
    else if (f == edProduto)
        m_campo = CampoFoco::Produto;
    else if (f == edtAliquota)
        m_campo = CampoFoco::Aliquota;
    else if (f == edQtde)
        m_campo = CampoFoco::Qtde;
    else if (f == mkeEmissao)
        m_campo = CampoFoco::Emissao;
    const EstadoNota estado{
        .vendaAberta = m.bVendaAberta,
        .totalAcimaDeZero = m.bVendaAberta && m.vTotBruto > Currency(),
        .possuiItens = m.bVendaAberta && m.VendaPossuiItens(),
        .fecharZerada = MDSettings->LerConfiguracao(QStringLiteral("CFG_MANFECHARZERADA")).trimmed().toUpper() == QLatin1String("S")};
    const int botoes = BotoesDoCampo(m_campo, estado);
    if (botoes < 0)
        return;
    const bool compor = MDSettings->LerConfiguracao(QStringLiteral("CFG_COMPORPRODUTO")).trimmed().toUpper() == QLatin1String("S");
    btConsProd->setEnabled(botoes & ConsProduto);
    btConsLancto->setEnabled(botoes & ConsLancto);
    btExcluir->setEnabled(botoes & ExcluirItem);
    btFinalizar->setEnabled(botoes & Finalizar);
    btObservacao->setEnabled(botoes & Observacao);
    btCombinar->setEnabled((botoes & Combinado) && MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) > 1);
    btCompor->setEnabled((botoes & Compor) && compor);
}

bool TfrmVdManual::eventFilter(QObject *o, QEvent *e)
{
    // Entering a field sets the buttons by its table.
    if (e->type() == QEvent::FocusIn
        && (o == edProduto || o == edtAliquota || o == edQtde || o == mkeEmissao || o == cbxTipoVenda || o == edtNroOrdem
            || o == edtSerie || o == edtSubserie))
        ConfigurarBotoes();
    if (o == edProduto && e->type() == QEvent::FocusIn) {
        btConsProd->setText(QStringLiteral("Cons. Produto (F2)"));
        m_tagObservacao = 1;
        // Entering the product field (not its focus coming back from a dialog) may open the
        // combination by itself.
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            combinacaoAutomatica();
    }
    if (o == edQtde && e->type() == QEvent::FocusIn)
        m_tagObservacao = 2;
    // Each digit of a scale product's quantity passes the manual-weight authorisation first.
    if (o == edQtde && e->type() == QEvent::KeyPress && m_produtoCarregado && !m_pesado) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k >= Qt::Key_0 && k <= Qt::Key_9
            && !DigitoQuantidadePermitido(RegrasDoCaminho(CaminhoLancamento::Manual), mdManual->iPRO_CODIGO))
            return true; // refused: the digit is dropped
    }
    if (o == edProduto && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space
        && !(static_cast<QKeyEvent *>(e)->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        btCombinar->click();
        return true;
    }
    // "*" and "+" are the screen's keys in the product and quantity fields, not text.
    if ((o == edProduto || o == edQtde) && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Asterisk || k->key() == Qt::Key_Plus) && tecla(k->key(), k->modifiers()))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// With CFG_COMBPRODQTDMAX above 1 the combination opens as the product field is entered: before
// every item with CFG_COMBVDBALCAO "T", before the note's first item with "P".
void TfrmVdManual::combinacaoAutomatica()
{
    if (m_combinando || !btCombinar->isEnabled() || MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_COMBPRODQTDMAX"), 0) <= 1)
        return;
    const QString modo = MDSettings->LerConfiguracao(QStringLiteral("CFG_COMBVDBALCAO")).trimmed().toUpper();
    const bool semItens = !mdManual->bVendaAberta || !MDVenda->cdsVendaItem.Active() || MDVenda->cdsVendaItem.IsEmpty();
    if ((modo == QLatin1String("P") && semItens) || modo == QLatin1String("T"))
        QTimer::singleShot(0, btCombinar, &QPushButton::click);
}

void TfrmVdManual::keyPressEvent(QKeyEvent *e)
{
    if (tecla(e->key(), e->modifiers()))
        return;
    QDialog::keyPressEvent(e);
}

// The screen's keys; true when the key was taken.
bool TfrmVdManual::tecla(int key, Qt::KeyboardModifiers mod)
{
    TmdManual &m = *mdManual;
    mod.setFlag(Qt::KeypadModifier, false);
    const bool produto = edProduto->hasFocus();
    if (mod == Qt::AltModifier && key == Qt::Key_G) {
        Untfuncoes::AbrirGaveta(kModoTeclado, false);
        return true;
    }
    if (mod == Qt::ControlModifier && key == Qt::Key_F4) {
        if (produto)
            consultarProduto();
        return true;
    }
    if (mod != Qt::NoModifier)
        return false;
    switch (key) {
    case Qt::Key_F1:
        if (produto && m.bVendaAberta && m.vTotBruto > Currency())
            finalizar();
        return true;
    case Qt::Key_F2:
        if (produto)
            consultarProduto();
        return true;
    case Qt::Key_F3:
        btConsLancto->click();
        return true;
    case Qt::Key_F4:
        excluirItem();
        return true;
    case Qt::Key_F5:
        finalizar();
        return true;
    case Qt::Key_F12:
        if (produto)
            compor();
        return true;
    case Qt::Key_Asterisk:
        if ((produto && m.bVendaAberta) || edQtde->hasFocus()) {
            btObservacao->click();
            return true;
        }
        return false;
    case Qt::Key_Plus:
        if (produto) {
            quantidade();
            return true;
        }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (cbxTipoVenda->hasFocus()) {
            confirmarTipoVenda();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The next quantity, asked in the quantity dialog and shown in the quantity field.
void TfrmVdManual::quantidade()
{
    TmdManual &m = *mdManual;
    Currency q = m.rQtdeAux;
    if (chamarOuAvisar(DialogosTecladoVenda::instancia().Quantidade, {true, QStringLiteral("A quantidade")}, q).value_or(false)) {
        m.rQtdeAux = q;
        edQtde->setText(q.format(QStringLiteral("0.###")));
    }
    edProduto->setFocus();
}

// Esc walks back through the fields; on the note's number it closes the screen. Closing the window
// (its close, Alt+F4) goes straight to the closing rule.
void TfrmVdManual::reject()
{
    TmdManual &m = *mdManual;
    if (m_fechandoJanela) {
        fecharTela();
        return;
    }
    if (edQtde->hasFocus()) {
        edtAliquota->setFocus();
        return;
    }
    if (edtAliquota->hasFocus()) {
        limparItem();
        edProduto->setFocus();
        return;
    }
    if (edProduto->hasFocus()) {
        cbxTipoVenda->setFocus();
        return;
    }
    if (cbxTipoVenda->hasFocus()) {
        // Esc on the kind asks the consumer again; without one, an untouched note goes back to its number.
        if (identificarCliente())
            return;
        if (!m.bVendaAberta || !m.bVendaAlterada) {
            editarNota(true);
            ConfigurarBotoes();
            edtNroOrdem->setFocus();
        }
        return;
    }
    // Anywhere else (the series and subseries, the issue date, the receipt, a button) Esc goes back
    // to the previous field, the typed header kept; only the note's number closes the screen. The
    // subseries' check (the number, the consumer) runs on its Enter, never on losing the focus, so
    // stepping back from it checks nothing.
    if (edtSubserie->hasFocus()) {
        edtSerie->setFocus(Qt::BacktabFocusReason);
        return;
    }
    if (focusWidget() && focusWidget() != edtNroOrdem) {
        focusPreviousChild();
        return;
    }
    fecharTela();
}

void TfrmVdManual::fecharTela()
{
    if (mdManual->bVendaAberta) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Venda em andamento, exclua os itens lançados para poder cancelar a venda ou "
                                                      "finalize a venda."));
        return;
    }
    QDialog::reject();
}

void TfrmVdManual::closeEvent(QCloseEvent *e)
{
    m_fechandoJanela = true;
    QDialog::closeEvent(e); // through reject(): refused while a sale is open
    m_fechandoJanela = false;
}
