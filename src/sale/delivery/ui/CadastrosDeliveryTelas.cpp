#include "sale/delivery/ui/CadastrosDeliveryTelas.h"
#include "kit/CampoValor.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "core/store/TMDLojas.h"
#include "sale/delivery/CadastrosDelivery.h"
#include "kit/DialogoVenda.h"
#include "kit/TfrmPesquisar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace CadastrosDelivery;

namespace {

Currency lerValorCadastro(const QLineEdit *e)
{
    // the kit's reading (a point typed is the comma, "1.234,50" as the field shows it), the
    // percentage's sign left out
    return Untfuncoes::LerTextoValor(e->text().remove(QLatin1Char('%')));
}

// Esc in the code field of a screen whose store may be chosen goes to the store list (true when
// taken); from the store list the base form's Esc closes the screen.
bool escParaLoja(TCadPadrao &t, const QKeyEvent *e)
{
    if (e->key() != Qt::Key_Escape || e->modifiers() != Qt::NoModifier || !t.edtCodigo()->hasFocus())
        return false;
    if (!t.pnlLoja()->isVisible() || !t.pnlLoja()->isEnabled())
        return false;
    t.cbxLoja()->setFocus();
    return true;
}

bool confirmarGravacao(QChar estado)
{
    return Untfuncoes::Confirmar(QStringLiteral("Confirma a ") + (estado == QLatin1Char('I') ? QStringLiteral("inclusão") : QStringLiteral("alteração"))
                                 + QLatin1Char('?'));
}

// Opens a registration screen on the stores the user may open it on; nothing when there is none.
template <class Tela>
void abrirCadastro(const QString &sFrmName, const QString &CampoControle)
{
    TMDCore &md = ModuloAtual();
    QStringList lojas;
    if (!MDLojas(md).PopulaLoja(lojas, MDIdentity(md).sUSU_NOME, sFrmName) || lojas.isEmpty())
        return;
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    Tela f;
    f.cbxLoja()->addItems(lojas);
    f.pnlLoja()->setEnabled(MDIdentity(md).bMultiLoja);
    if (MDIdentity(md).iLOJ_CODIGO > 0)
        f.cbxLoja()->setCurrentIndex(TMDLojas::SelecionarLoja(MDIdentity(md).iLOJ_CODIGO, lojas));
    f.cEstadoTabela = QLatin1Char('B');
    f.EstadoBotao();
    f.exec();
}

// The fee search of the region screen: true with the code chosen.
bool pesquisarTaxa(int loja, QString &codigo)
{
    QVector<TChave> chave{{QStringLiteral("TXE_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Taxa de Entrega"), {{QStringLiteral("Descrição"), QStringLiteral("TXE_REFERENCIA")}},
                                  {{QStringLiteral("TXE_CODIGO"), QStringLiteral("Código"), {}, false},
                                   {QStringLiteral("TXE_REFERENCIA"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("TXE_VALOR"), QStringLiteral("Valor"), {}, false}},
                                  chave, QStringLiteral("CADTAXAENTREGA"), QStringLiteral("LOJ_CODIGO = :LOJA"), {{QStringLiteral("LOJA"), loja}}))
        return false;
    codigo = chave.front().Valor;
    return true;
}

} // namespace

// ---- Fees

TfrmCadTaxaEntrega::TfrmCadTaxaEntrega(QWidget *parent) : TCadPadrao(QStringLiteral("Cadastro de Taxa de Entrega"), parent)
{
    setObjectName(QStringLiteral("frmCadTaxaEntrega"));
    definirTabela(QStringLiteral("CADTAXAENTREGA"), QStringLiteral("TXE_CODIGO"));
    edtReferencia = adicionarTexto(QStringLiteral("TXE_REFERENCIA"), QStringLiteral("Referência"), 40, true);
    edtReferencia->setObjectName(QStringLiteral("edtReferencia"));
    ckbValor = new QCheckBox(QStringLiteral("Trabalhar com valor"));
    ckbValor->setObjectName(QStringLiteral("ckbValor"));
    adicionarCampo(QStringLiteral("TXE_TRABVALOR"), QString(), ckbValor);
    ccyValor = new QLineEdit;
    ccyValor->setObjectName(QStringLiteral("ccyValor"));
    ccyValor->setMaxLength(10);
    adicionarCampo(QStringLiteral("TXE_VALOR"), QStringLiteral("Valor"), ccyValor);
    ckbPercentual = new QCheckBox(QStringLiteral("Trabalhar com percentual"));
    ckbPercentual->setObjectName(QStringLiteral("ckbPercentual"));
    adicionarCampo(QStringLiteral("TXE_TRABPERCENTUAL"), QString(), ckbPercentual);
    ccyPercentual = new QLineEdit;
    ccyPercentual->setObjectName(QStringLiteral("ccyPercentual"));
    ccyPercentual->setMaxLength(10);
    adicionarCampo(QStringLiteral("TXE_PERCENTUAL"), QStringLiteral("Percentual"), ccyPercentual);
    // a sign only in front, so a negative value (as stored) is a value and is left as 0 below
    Untfuncoes::CampoValor(ccyValor, Untfuncoes::FormatoValor{2, 7, true, false});
    // A negative value (as stored) becomes 0 when the field is left.
    connect(ccyValor, &QLineEdit::editingFinished, this, [this] {
        if (lerValorCadastro(ccyValor) < Currency())
            ccyValor->setText(Currency().format(QStringLiteral(",0.00")));
    });
    connect(ckbValor, &QCheckBox::toggled, ccyValor, &QWidget::setEnabled);
    connect(ckbPercentual, &QCheckBox::toggled, ccyPercentual, &QWidget::setEnabled);
    connect(ccyPercentual, &QLineEdit::returnPressed, this, [this] { btnSalvarClick(); });
    resize(680, 380);
}

void TfrmCadTaxaEntrega::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    abrirCadastro<TfrmCadTaxaEntrega>(sFrmName, CampoControle);
}

void TfrmCadTaxaEntrega::LimparDados()
{
    TCadPadrao::LimparDados();
    ckbValor->setChecked(false);
    ckbPercentual->setChecked(false);
    ccyValor->setEnabled(false);
    ccyPercentual->setEnabled(false);
}

bool TfrmCadTaxaEntrega::CarregarRegistro(int cod, bool &encontrado)
{
    Taxa t;
    if (!LerTaxa(loja(), cod, t, encontrado))
        return false;
    if (encontrado) {
        edtReferencia->setText(t.TXE_REFERENCIA);
        ccyValor->setText(t.TXE_VALOR.format(QStringLiteral(",0.00")));
        ccyPercentual->setText(t.TXE_PERCENTUAL.format(QStringLiteral("##0.00")) + QStringLiteral(" %"));
        ckbValor->setChecked(t.TXE_TRABVALOR);
        ckbPercentual->setChecked(t.TXE_TRABPERCENTUAL);
    }
    ccyValor->setEnabled(ckbValor->isChecked());
    ccyPercentual->setEnabled(ckbPercentual->isChecked());
    return true;
}

void TfrmCadTaxaEntrega::keyPressEvent(QKeyEvent *e)
{
    if (!escParaLoja(*this, e))
        TCadPadrao::keyPressEvent(e);
}

QString TfrmCadTaxaEntrega::PerguntaCodigoExistente(int codigo) const
{
    return QStringLiteral("Já existe taxa de entrega com o código %1. Deseja alterá-la?").arg(codigo);
}

bool TfrmCadTaxaEntrega::Localizar()
{
    QVector<TChave> chave{{QStringLiteral("TXE_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Taxa de Entrega"),
                                  {{QStringLiteral("Referência"), QStringLiteral("TXE_REFERENCIA")}, {QStringLiteral("Valor"), QStringLiteral("TXE_VALOR")}},
                                  {{QStringLiteral("TXE_REFERENCIA"), QStringLiteral("Referência"), {}, false},
                                   {QStringLiteral("TXE_VALOR"), QStringLiteral("Valor"), {}, true},
                                   {QStringLiteral("TXE_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADTAXAENTREGA"), QStringLiteral("LOJ_CODIGO = :LOJA"), {{QStringLiteral("LOJA"), loja()}}))
        return false;
    edtCodigo()->setText(chave.front().Valor);
    return true;
}

bool TfrmCadTaxaEntrega::GravarRegistro()
{
    Taxa t;
    t.TXE_REFERENCIA = edtReferencia->text().trimmed();
    t.TXE_TRABVALOR = ckbValor->isChecked();
    t.TXE_TRABPERCENTUAL = ckbPercentual->isChecked();
    t.TXE_VALOR = lerValorCadastro(ccyValor);
    t.TXE_PERCENTUAL = lerValorCadastro(ccyPercentual);
    const QString recusa = ValidarTaxa(t);
    if (!recusa.isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, recusa);
        (t.TXE_TRABVALOR || t.TXE_TRABPERCENTUAL ? (t.TXE_TRABVALOR && t.TXE_VALOR < Currency() ? ccyValor : ccyPercentual)
                                                 : static_cast<QWidget *>(ckbValor))
            ->setFocus();
        return false;
    }
    if (!confirmarGravacao(cEstadoTabela))
        return false;
    int cod = codigo();
    if (!GravarTaxa(loja(), cod, cEstadoTabela == QLatin1Char('I'), t))
        return false;
    edtCodigo()->setText(QString::number(cod));
    return true;
}

bool TfrmCadTaxaEntrega::ExcluirRegistro()
{
    if (!TCadPadrao::ExcluirRegistro())
        return false;
    AuditarExclusao(loja(), 22, codigo(), edtReferencia->text().trimmed());
    return true;
}

// ---- Regions

TfrmCadRegiao::TfrmCadRegiao(QWidget *parent) : TCadPadrao(QStringLiteral("Região para Taxa de Entrega"), parent)
{
    setObjectName(QStringLiteral("frmCadRegiao"));
    definirTabela(QStringLiteral("CADREGIAO"), QStringLiteral("REG_CODIGO"));
    edtDescricao = adicionarTexto(QStringLiteral("REG_NOME"), QStringLiteral("Descrição"), 20, true);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtTxEntrega = new QLineEdit;
    edtTxEntrega->setObjectName(QStringLiteral("edtTxEntrega"));
    edtTxEntrega->setValidator(nullptr);
    adicionarCampo(QStringLiteral("TXE_CODIGO"), QStringLiteral("Taxa de Entrega"), edtTxEntrega, true);
    edReferencia = new QLabel;
    edReferencia->setObjectName(QStringLiteral("edReferencia"));
    layout()->addWidget(edReferencia);
    auto *pesquisar = new QPushButton(QStringLiteral("[F2]"), this);
    pesquisar->setObjectName(QStringLiteral("btnPesquisarTaxa"));
    layout()->addWidget(pesquisar);
    connect(pesquisar, &QPushButton::clicked, this, [this] {
        QString codigo;
        if (pesquisarTaxa(loja(), codigo)) {
            edtTxEntrega->setText(codigo);
            (void)ExibirTxEntrega(); // the fee chosen exists
        }
    });
    connect(edtTxEntrega, &QLineEdit::editingFinished, this, [this] { (void)ExibirTxEntrega(); }); // a refusal was told
    connect(edtTxEntrega, &QLineEdit::returnPressed, this, [this] { btnSalvarClick(); });
    resize(640, 340);
}

void TfrmCadRegiao::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    abrirCadastro<TfrmCadRegiao>(sFrmName, CampoControle);
}

void TfrmCadRegiao::LimparDados()
{
    TCadPadrao::LimparDados();
    edReferencia->clear();
}

bool TfrmCadRegiao::ExibirTxEntrega()
{
    edReferencia->clear();
    const QString texto = edtTxEntrega->text().trimmed();
    if (texto.isEmpty())
        return false;
    Taxa t;
    bool encontrado = false;
    if (!LerTaxa(loja(), texto.toInt(), t, encontrado))
        return false;
    if (!encontrado) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código da Taxa de entrega inválido."));
        edtTxEntrega->setFocus();
        return false;
    }
    edReferencia->setText(t.TXE_REFERENCIA);
    return true;
}

bool TfrmCadRegiao::CarregarRegistro(int cod, bool &encontrado)
{
    Regiao r;
    if (!LerRegiao(loja(), cod, r, encontrado))
        return false;
    if (encontrado) {
        edtDescricao->setText(r.REG_NOME);
        edtTxEntrega->setText(r.TXE_CODIGO > 0 ? QString::number(r.TXE_CODIGO) : QString());
        (void)ExibirTxEntrega(); // a fee deleted since is told here
    }
    return true;
}

void TfrmCadRegiao::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier && edtTxEntrega->hasFocus()) {
        if (auto *b = findChild<QPushButton *>(QStringLiteral("btnPesquisarTaxa")); b && b->isEnabled())
            b->click();
        return;
    }
    TCadPadrao::keyPressEvent(e);
}

QString TfrmCadRegiao::PerguntaCodigoExistente(int codigo) const
{
    return QStringLiteral("Já existe Região com o código %1. Deseja alterá-lo?").arg(codigo);
}

bool TfrmCadRegiao::Localizar()
{
    QVector<TChave> chave{{QStringLiteral("REG_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Região"), {{QStringLiteral("Descrição"), QStringLiteral("REG_NOME")}},
                                  {{QStringLiteral("REG_NOME"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("REG_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADREGIAO"), QStringLiteral("LOJ_CODIGO = :LOJA"), {{QStringLiteral("LOJA"), loja()}}))
        return false;
    edtCodigo()->setText(chave.front().Valor);
    return true;
}

bool TfrmCadRegiao::GravarRegistro()
{
    // A region must point to an existing fee: without one the orders of its customers have no fee.
    if (!ExibirTxEntrega()) {
        if (edtTxEntrega->text().trimmed().isEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código da Taxa de entrega inválido."));
            edtTxEntrega->setFocus();
        }
        return false;
    }
    if (!confirmarGravacao(cEstadoTabela))
        return false;
    const Regiao r{edtDescricao->text().trimmed(), edtTxEntrega->text().trimmed().toInt()};
    int cod = codigo();
    if (!GravarRegiao(loja(), cod, cEstadoTabela == QLatin1Char('I'), r))
        return false;
    edtCodigo()->setText(QString::number(cod));
    return true;
}

bool TfrmCadRegiao::ExcluirRegistro()
{
    if (!TCadPadrao::ExcluirRegistro())
        return false;
    AuditarExclusao(loja(), 23, codigo(), edtDescricao->text().trimmed());
    return true;
}

// ---- Delivery times

TfrmCadTempoDelivery::TfrmCadTempoDelivery(QWidget *parent) : TCadPadrao(QStringLiteral("Cadastro de Tempo da Venda Delivery"), parent)
{
    setObjectName(QStringLiteral("frmCadTempoDelivery"));
    definirTabela(QStringLiteral("CADTEMPODELIVERY"), QStringLiteral("TVD_CODIGO"));
    edtDescricao = adicionarTexto(QStringLiteral("TVD_DESCRICAO"), QStringLiteral("Descrição"), 40, true);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setToolTip(QStringLiteral("Digite a descrição."));
    edtTempo = adicionarTexto(QStringLiteral("TVD_TEMPO"), QStringLiteral("Tempo"), 4, true);
    edtTempo->setObjectName(QStringLiteral("edtTempo"));
    // The unit follows the edit on its row: "Tempo" [edit] "min.".
    if (auto *form = qobject_cast<QFormLayout *>(edtTempo->parentWidget()->layout())) {
        int linha = -1;
        QFormLayout::ItemRole papel{};
        form->getWidgetPosition(edtTempo, &linha, &papel);
        if (linha >= 0) {
            form->removeWidget(edtTempo);
            auto *caixa = new QHBoxLayout;
            caixa->addWidget(edtTempo);
            auto *unidade = new QLabel(QStringLiteral("min."), edtTempo->parentWidget());
            unidade->setObjectName(QStringLiteral("lblMinutos"));
            caixa->addWidget(unidade);
            caixa->addStretch();
            form->setLayout(linha, QFormLayout::FieldRole, caixa);
        }
    }
    edtTempo->setToolTip(QStringLiteral("Digite o tempo (minutos)."));
    edtTempo->setInputMask(QString());
    connect(edtTempo, &QLineEdit::returnPressed, this, [this] { btnSalvarClick(); });
    resize(640, 320);
}

void TfrmCadTempoDelivery::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    abrirCadastro<TfrmCadTempoDelivery>(sFrmName, CampoControle);
}

void TfrmCadTempoDelivery::keyPressEvent(QKeyEvent *e)
{
    if (!escParaLoja(*this, e))
        TCadPadrao::keyPressEvent(e);
}

QString TfrmCadTempoDelivery::PerguntaCodigoExistente(int codigo) const
{
    return QStringLiteral("Já existe Tempo de Venda Delivery com o código %1. Deseja alterá-lo?").arg(codigo);
}

bool TfrmCadTempoDelivery::GravarRegistro()
{
    bool ok = false;
    const int minutos = edtTempo->text().trimmed().toInt(&ok);
    if (!ok || minutos < 0) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Digite o tempo (minutos)."));
        edtTempo->setFocus();
        return false;
    }
    if (!confirmarGravacao(cEstadoTabela))
        return false;
    int cod = codigo();
    if (!GravarTempo(loja(), cod, cEstadoTabela == QLatin1Char('I'), {edtDescricao->text().trimmed(), minutos}))
        return false;
    edtCodigo()->setText(QString::number(cod));
    return true;
}

bool TfrmCadTempoDelivery::ExcluirRegistro()
{
    if (!TCadPadrao::ExcluirRegistro())
        return false;
    AuditarExclusao(loja(), 24, codigo(), edtDescricao->text().trimmed());
    return true;
}

// ---- The times in service

bool TfrmAlterarTempoDelivery::ExibirForm()
{
    DialogoVenda d(QStringLiteral("TEMPO DA VENDA DELIVERY"));
    d.setWindowTitle(QStringLiteral("Alteração do tempo do pedido")); // the caption; the title bar keeps its own text
    d.setObjectName(QStringLiteral("frmAlterarTempoDelivery"));
    d.rodapeVenda();
    d.rodapeSegueMenuFiscal(); // its "Menu Fiscal" where the terminal offers the fiscal menu
    d.layoutCorpo()->addWidget(new QLabel(QStringLiteral("Tempo da Venda Delivery"), d.corpo()));
    auto *g = new QGridLayout;
    d.layoutCorpo()->addLayout(g);
    g->addWidget(new QLabel(QStringLiteral("Descrição"), d.corpo()), 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Tempo (min)"), d.corpo()), 0, 3);
    struct Linha
    {
        QLineEdit *codigo;
        QLabel *descricao, *tempo;
    };
    const int loja = MDIdentity->iLojaPadrao;
    auto mostrar = [loja](Linha &l, bool avisar) {
        l.descricao->clear();
        l.tempo->clear();
        const QString texto = l.codigo->text().trimmed();
        if (texto.isEmpty())
            return true;
        Tempo t;
        bool encontrado = false;
        if (!LerTempo(loja, texto.toInt(), t, encontrado))
            return false;
        if (!encontrado) {
            if (avisar) {
                Untfuncoes::Mensagem(kAtencao, QStringLiteral("Código do tempo de venda delivery não cadastrado."));
                l.codigo->setFocus();
                l.codigo->selectAll();
            } else {
                l.codigo->clear();
            }
            return false;
        }
        l.descricao->setText(t.TVD_DESCRICAO);
        l.tempo->setText(QString::number(t.TVD_TEMPO));
        return true;
    };
    Linha linhas[2];
    const char *rotulos[] = {"Produção", "Entrega"};
    const char *nomes[] = {"edtProducao", "edtEntrega"};
    const char *chaves[] = {"CFG_DELTEMPOPRODUCAO", "CFG_DELTEMPOENTREGA"};
    for (int i = 0; i < 2; ++i) {
        Linha &l = linhas[i];
        l.codigo = new QLineEdit(d.corpo());
        l.codigo->setObjectName(QString::fromLatin1(nomes[i]));
        l.codigo->setMaxLength(6);
        DialogoVenda::aceitarSoDigitos(l.codigo); // a code: a paste with letters is refused as the keys are
        l.descricao = new QLabel(d.corpo());
        l.tempo = new QLabel(d.corpo());
        g->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), d.corpo()), i + 1, 0);
        g->addWidget(l.codigo, i + 1, 1);
        g->addWidget(l.descricao, i + 1, 2);
        g->addWidget(l.tempo, i + 1, 3);
        const QString atual = MDSettings->LerConfiguracao(QString::fromLatin1(chaves[i])).trimmed();
        l.codigo->setText(atual == QLatin1String("0") ? QString() : atual);
        (void)mostrar(l, false); // an entry deleted since shows the row empty
        QObject::connect(l.codigo, &QLineEdit::textEdited, &d, [&l] {
            l.descricao->clear();
            l.tempo->clear();
        });
        QObject::connect(l.codigo, &QLineEdit::editingFinished, &d, [&mostrar, &l] { (void)mostrar(l, true); }); // told there
    }
    // The row whose code field was entered last: the search works for it.
    Linha *ativa = nullptr;
    auto focado = [&]() -> Linha * {
        for (Linha &l : linhas)
            if (l.codigo->hasFocus())
                return &l;
        return nullptr;
    };
    // The next (or previous) control in tab order that takes the focus, round the dialog.
    auto vizinho = [&d](QWidget *f, bool adiante) {
        QWidget *w = f;
        do
            w = adiante ? w->nextInFocusChain() : w->previousInFocusChain();
        while (w != f && !((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&d) && w->isEnabled() && d.isAncestorOf(w)));
        return w;
    };
    bool alterado = false;
    auto confirmar = [&] {
        for (int i = 0; i < 2; ++i)
            if (linhas[i].codigo->text().trimmed().isEmpty()) {
                Untfuncoes::Mensagem(kAtencao, i == 0 ? QStringLiteral("Código do tempo de produção deve ser informado.")
                                                      : QStringLiteral("Código do tempo de entrega deve ser informado."));
                linhas[i].codigo->setFocus();
                return;
            }
        // A code typed and not looked up yet is checked here too: an unknown one would go into every order.
        for (Linha &l : linhas)
            if (!mostrar(l, true))
                return;
        if (!AlterarTemposEmServico(linhas[0].codigo->text().toInt(), linhas[1].codigo->text().toInt()))
            return;
        alterado = true;
        d.done(QDialog::Accepted);
    };
    auto pesquisar = [&] {
        Linha *l = ativa;
        if (!l)
            return;
        QVector<TChave> chave{{QStringLiteral("TVD_CODIGO"), {}}};
        if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Tempo VD. Delivery"),
                                      {{QStringLiteral("Código"), QStringLiteral("TVD_CODIGO")}, {QStringLiteral("Descrição"), QStringLiteral("TVD_DESCRICAO")},
                                       {QStringLiteral("Tempo"), QStringLiteral("TVD_TEMPO")}},
                                      {{QStringLiteral("TVD_CODIGO"), QStringLiteral("Código"), {}, false},
                                       {QStringLiteral("TVD_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                       {QStringLiteral("TVD_TEMPO"), QStringLiteral("Tempo"), {}, false}},
                                      chave, QStringLiteral("CADTEMPODELIVERY"), QStringLiteral("LOJ_CODIGO = :LOJA"), {{QStringLiteral("LOJA"), loja}}))
            return;
        l->codigo->setText(chave.front().Valor);
        (void)mostrar(*l, true); // the chosen code exists
        vizinho(l->codigo, true)->setFocus(Qt::TabFocusReason);
    };
    d.botao(QStringLiteral("Fecha&r [ESC]"), [&d] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btnFechar"));
    QPushButton *btnPesquisar = d.botao(QStringLiteral("&Pesquisar [F2]"), pesquisar);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnPesquisar->setEnabled(false);
    const QMetaObject::Connection foco = QObject::connect(qApp, &QApplication::focusChanged, &d, [&](QWidget *, QWidget *agora) {
        for (Linha &l : linhas)
            if (agora == l.codigo) {
                ativa = &l;
                btnPesquisar->setEnabled(true);
            }
    });
    d.botao(QStringLiteral("&Confirmar [F5]"), confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
    d.aoTecla = [&](int key, const QString &texto) {
        if (key == Qt::Key_F5) {
            confirmar();
            return true;
        }
        if (key == Qt::Key_F2) {
            if (focado())
                pesquisar(); // from a code field only
            return true;
        }
        for (Linha &l : linhas)
            if (l.codigo->hasFocus() && texto.size() == 1 && texto.at(0).isPrint() && !texto.at(0).isDigit())
                return true; // digits only
        return false;
    };
    // Enter: from a code field on to the next control, elsewhere back to the previous one (from the
    // first round to the last).
    d.aoConfirmar = [&] {
        QWidget *f = d.focusWidget();
        if (!f)
            return;
        const bool codigo = f == linhas[0].codigo || f == linhas[1].codigo;
        vizinho(f, codigo)->setFocus(Qt::TabFocusReason);
    };
    linhas[0].codigo->setFocus();
    d.exec();
    QObject::disconnect(foco);
    return alterado;
}
