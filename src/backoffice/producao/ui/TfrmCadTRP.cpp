/*
 * Edits one TRP record of a store: its fields are loaded into the widgets, gathered back into one
 * CadTRP::Dados and handed to CadTRP to be validated and written. Two chained methods keep the
 * widgets consistent: tipoAlterado rebuilds the list of area counts for the chosen type, then
 * habilitar enables or clears what depends on the type, the count and the check boxes. Code fields
 * are served by one event filter, which looks up the name when focus leaves and opens a search on
 * F2. Both routes end in the same check, so a picked code is treated like a typed one.
 */
#include "backoffice/producao/ui/TfrmCadTRP.h"

#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/settings/TMDSettings.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <functional>
#include <optional>

namespace TelaCadTRP {
namespace {

// The pattern also accepts an empty field, which valorInt later reads as 0. The validator is a
// child of the edit and is destroyed with it.
QLineEdit *numero(const char *nome, int tamanho)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(tamanho);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setMaximumWidth(90);
    return e;
}

// Without a focus policy the Tab key passes over the name and goes on to the next field that can
// be edited.
QLineEdit *nomeSoLeitura(const char *nome)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Adding the widgets to the layout makes them children of the returned container, so one field row
// can own a code, its name and a label together.
QWidget *linha(std::initializer_list<QWidget *> ws)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *x : ws)
        h->addWidget(x);
    return w;
}

// An empty field gives 0, because toInt returns 0 when it can't convert; 0 therefore stands for
// "no code" or "no time" in the rest of the form.
int valorInt(const QLineEdit *e)
{
    return e->text().trimmed().toInt();
}

// The inverse of valorInt: 0 becomes an empty field and 15 becomes "15". It serves the times in
// seconds as well as the codes.
QString textoCodigo(int c)
{
    return c > 0 ? QString::number(c) : QString();
}

// A code field left: the name found shows beside it; otherwise the refusal and the field cleared.
void conferirCodigo(QLineEdit *edt, QLineEdit *nome, const std::function<std::optional<QString>(int)> &achar, const QString &recusa)
{
    // Cleared before anything else, so the name of an earlier code can't stay beside a field that
    // is now empty or refused.
    nome->clear();
    if (edt->text().trimmed().isEmpty())
        return;
    // The lookup passed in decides which table is asked; an empty optional means that the code has
    // no record and leads to the refusal.
    if (const auto n = achar(valorInt(edt))) {
        nome->setText(*n);
        return;
    }
    Untfuncoes::Mensagem(kAtencao, recusa);
    edt->clear();
}

// A row of the store's table through the search dialog (by its description): its code, or empty.
QString pesquisarCodigo(const QString &titulo, const QString &tabela, const QString &colunaCodigo, const QString &colunaDescricao, int loja)
{
    // The order of the keys matters: the store comes first and the code second, and the code is
    // read back below as chave[1].
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {colunaCodigo, {}}};
    // The filter keeps the search to rows of the given store. A search that ends without a choice
    // gives an empty string, which the callers take as "leave the field as it is".
    if (!TfrmPesquisar::Pesquisar(titulo, {{QStringLiteral("Descrição"), colunaDescricao}},
                                  {{colunaDescricao, QStringLiteral("Descrição"), {}, false}, {colunaCodigo, QStringLiteral("Código"), {}, false}},
                                  chave, tabela, QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", loja}}))
        return {};
    return chave[1].Valor;
}

} // namespace
} // namespace TelaCadTRP


void TfrmCadTRP::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    // The counter field and the form name are stored before the form is constructed and before
    // PrepararLojas runs; if that returns false, nothing is shown.
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    TfrmCadTRP frm;
    if (!PrepararLojas(frm, sFrmName))
        return;
    // The backdrop is a local object, so it lasts exactly as long as exec() runs and goes away
    // before the form itself is destroyed.
    Untfuncoes::TelaAlphaBlend fundo;
    frm.exec();
}

TfrmCadTRP::TfrmCadTRP() : CadastroCatalogoVenda(QStringLiteral("TRP - Terminal de Requisição de Produto"))
{
    setObjectName(QStringLiteral("frmCadTRP"));
    definirTabela(QStringLiteral("CADTRP"), QStringLiteral("TRP_CODIGO"));
    edtCodigo()->setToolTip(QStringLiteral("Digite o código do TRP."));
    edtDescricao = adicionarTexto(QStringLiteral("TRP_DESCRICAO"), QStringLiteral("Descrição"), 40, true);
    EscolhaCatalogoVenda::Maiusculas(edtDescricao);

    edtControle = TelaCadTRP::numero("edtControle", 4);
    edtControleNome = TelaCadTRP::nomeSoLeitura("edtControleNome");
    adicionarCampo(QStringLiteral("TRP_CODIGO_CONTROLE"), QStringLiteral("TRP de controle [F2]"), TelaCadTRP::linha({edtControle, edtControleNome}));
    edtContingencia = TelaCadTRP::numero("edtContingencia", 4);
    edtContingenciaNome = TelaCadTRP::nomeSoLeitura("edtContingenciaNome");
    adicionarCampo(QStringLiteral("TRP_CODIGO_CONTINGENCIA"), QStringLiteral("TRP de contingência [F2]"),
                   TelaCadTRP::linha({edtContingencia, edtContingenciaNome}));

    cbxTipo = new QComboBox;
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    // The position of each text is its CadTRP::Tipo value: the index is cast to the enum on
    // reading and the enum to the index on loading. Reordering or inserting an item here would
    // change the type of the records loaded and saved.
    cbxTipo->addItems({QStringLiteral("Por Pedido"), QStringLiteral("Por Área"), QStringLiteral("Todos os Pedidos"),
                       QStringLiteral("Por Área/Pedido"), QStringLiteral("Prod. Consolidado")});
    adicionarCampo(QStringLiteral("TRP_TIPO"), QStringLiteral("Tipo"), cbxTipo);
    // Left empty here; tipoAlterado fills it according to the type.
    cbxAreas = new QComboBox;
    cbxAreas->setObjectName(QStringLiteral("cbxAreas"));
    adicionarCampo(QStringLiteral("TRP_QTDEAREA"), QStringLiteral("Quantidade de áreas"), cbxAreas);

    ckbMudarCor = new QCheckBox(QStringLiteral("Mudar cor do pedido após"));
    ckbMudarCor->setObjectName(QStringLiteral("ckbMudarCor"));
    edtMudarCorTempo = TelaCadTRP::numero("edtMudarCorTempo", 4);
    adicionarCampo(QStringLiteral("TRP_MUDARCOR"), QString(), TelaCadTRP::linha({ckbMudarCor, edtMudarCorTempo, new QLabel(QStringLiteral("segundos"))}));
    ckbOcultar = new QCheckBox(QStringLiteral("Baixar pedido após"));
    ckbOcultar->setObjectName(QStringLiteral("ckbOcultar"));
    edtOcultarTempo = TelaCadTRP::numero("edtOcultarTempo", 4);
    adicionarCampo(QStringLiteral("TRP_OCULTARPEDIDO"), QString(), TelaCadTRP::linha({ckbOcultar, edtOcultarTempo, new QLabel(QStringLiteral("segundos"))}));
    ckbRegTempo = new QCheckBox(QStringLiteral("Registrar tempo de produção"));
    ckbRegTempo->setObjectName(QStringLiteral("ckbRegTempo"));
    adicionarCampo(QStringLiteral("TRP_REGTEMPOPRODUCAO"), QString(), ckbRegTempo);

    // The arrays count from 0, while the object names, columns and labels count from 1: a = 0
    // gives edtArea1 and PDV_CODIGOAREA1.
    for (int a = 0; a < 4; ++a) {
        // The temporary byte array lives until the end of this statement, and numero copies the
        // name into a QString before that, so the pointer stays valid for as long as it is used.
        edtArea[a] = TelaCadTRP::numero(QStringLiteral("edtArea%1").arg(a + 1).toLatin1().constData(), 4);
        edtAreaNome[a] = TelaCadTRP::nomeSoLeitura(QStringLiteral("edtAreaNome%1").arg(a + 1).toLatin1().constData());
        adicionarCampo(QStringLiteral("PDV_CODIGOAREA%1").arg(a + 1), QStringLiteral("PDV da área %1 [F2]").arg(a + 1),
                       TelaCadTRP::linha({edtArea[a], edtAreaNome[a]}));
    }
    ckbPainel = new QCheckBox(QStringLiteral("Chamar o pedido no Painel de Senha"));
    ckbPainel->setObjectName(QStringLiteral("ckbPainel"));
    edtPainel = TelaCadTRP::numero("edtPainel", 4);
    edtPainelNome = TelaCadTRP::nomeSoLeitura("edtPainelNome");
    adicionarCampo(QStringLiteral("TRP_ENVIARPEDIDOPAINELSENHA"), QString(), TelaCadTRP::linha({ckbPainel, edtPainel, edtPainelNome}));

    grpApp = new QGroupBox(QStringLiteral("  Zunt Food App  "));
    grpApp->setObjectName(QStringLiteral("grpApp"));
    auto *v = new QVBoxLayout(grpApp);
    ckbPronto = new QCheckBox(QStringLiteral("Informar pedido take-out pronto"));
    ckbEntregue = new QCheckBox(QStringLiteral("Entregar pedido take-out"));
    ckbProntoAuto = new QCheckBox(QStringLiteral("Informar pronto automaticamente ao baixar o pedido"));
    ckbEntregueAuto = new QCheckBox(QStringLiteral("Entregar automaticamente ao baixar o pedido"));
    for (QCheckBox *c : {ckbPronto, ckbEntregue, ckbProntoAuto, ckbEntregueAuto})
        v->addWidget(c);
    // The four take-out options are placed as a single field, which lets habilitar switch them
    // together through the group box.
    adicionarCampo(QStringLiteral("TRP_INFPEDIDOTAKEOUTPRONTO"), QString(), grpApp);

    // Only the fields that hold a code to look up are watched; the time fields need neither the
    // check nor the F2 search.
    for (QWidget *w : std::initializer_list<QWidget *>{edtControle, edtContingencia, edtArea[0], edtArea[1], edtArea[2], edtArea[3], edtPainel})
        w->installEventFilter(this);
    // Connected after every widget exists. Adding the first items to cbxTipo moves its index from
    // -1 to 0, and an earlier connection would have run tipoAlterado on pointers not yet set.
    connect(cbxTipo, &QComboBox::currentIndexChanged, this, [this] { tipoAlterado(); });
    for (QCheckBox *c : {ckbMudarCor, ckbOcultar, ckbPainel})
        connect(c, &QCheckBox::toggled, this, [this] { habilitar(); });
    connect(cbxAreas, &QComboBox::currentIndexChanged, this, [this] { habilitar(); });
    // No signal has reached the slots so far, so this call sets the first state: the type at index
    // 0, its list of areas and the matching enabled fields.
    tipoAlterado();
}

QString TfrmCadTRP::PerguntaExistente(const QString &codigo) const
{
    return QStringLiteral("Já existe TRP com o código %1. Deseja alterá-la?").arg(codigo.trimmed());
}

QWidget *TfrmCadTRP::PrimeiroCampo() const
{
    return edtDescricao;
}

void TfrmCadTRP::tipoAlterado()
{
    // A combo box without a selection reports -1; the lower bound turns that into the first type
    // instead of a value outside the enum.
    const CadTRP::Tipo t = CadTRP::Tipo(std::max(0, cbxTipo->currentIndex()));
    // Clearing and refilling would each emit an index change and run habilitar on a half-built
    // list. With the signals held back, it runs once, at the end.
    const QSignalBlocker b(cbxAreas);
    // Refilling puts the selection back on the first item, so a change to the by-area type starts
    // at one area. Types other than the two below keep the list empty.
    cbxAreas->clear();
    if (t == CadTRP::Tipo::PorArea)
        cbxAreas->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    else if (t == CadTRP::Tipo::PorAreaPedido)
        cbxAreas->addItems({QStringLiteral("8"), QStringLiteral("12")});
    habilitar();
}

void TfrmCadTRP::habilitar()
{
    const CadTRP::Tipo t = CadTRP::Tipo(std::max(0, cbxTipo->currentIndex()));
    cbxAreas->setEnabled(cbxAreas->count() > 0);
    // The consolidated type has no colour change and no timed removal, so both boxes and their
    // times are disabled; their contents are kept.
    const bool timers = t != CadTRP::Tipo::Consolidado;
    ckbMudarCor->setEnabled(timers);
    ckbOcultar->setEnabled(timers);
    edtMudarCorTempo->setEnabled(timers && ckbMudarCor->isChecked());
    edtOcultarTempo->setEnabled(timers && ckbOcultar->isChecked());
    // The list for the by-area type runs from 1 to 4, so the index plus one is the count: index 2
    // gives 3 areas, which enables fields 0 to 2 and clears field 3. For 8 or 12 areas the result
    // is 0 and all four fields are cleared.
    const int areas = t == CadTRP::Tipo::PorArea ? cbxAreas->currentIndex() + 1 : 0;
    for (int a = 0; a < 4; ++a) {
        edtArea[a]->setEnabled(a < areas);
        if (a >= areas) { // an area the layout no longer shows
            // Emptied as well as disabled, because dados() reads the fields whether they are
            // enabled or not; a hidden area is thus saved as 0.
            edtArea[a]->clear();
            edtAreaNome[a]->clear();
        }
    }
    edtPainel->setEnabled(ckbPainel->isChecked());
    grpApp->setEnabled(MDSettings->LojaUtilAPPZuntFood());
}

CadTRP::Dados TfrmCadTRP::dados() const
{
    CadTRP::Dados d;
    d.TRP_CODIGO = codigo();
    d.TRP_DESCRICAO = edtDescricao->text();
    d.TRP_CODIGO_CONTROLE = TelaCadTRP::valorInt(edtControle);
    d.TRP_CODIGO_CONTINGENCIA = TelaCadTRP::valorInt(edtContingencia);
    d.tipo = CadTRP::Tipo(std::max(0, cbxTipo->currentIndex()));
    // Takes the number shown, not the index: "12" gives 12, although it is the second item. An
    // empty list gives 0.
    d.areas = cbxAreas->currentText().toInt();
    d.mudarCor = ckbMudarCor->isChecked();
    d.mudarCorTempo = TelaCadTRP::valorInt(edtMudarCorTempo);
    d.ocultarPedido = ckbOcultar->isChecked();
    d.ocultarPedidoTempo = TelaCadTRP::valorInt(edtOcultarTempo);
    d.regTempoProducao = ckbRegTempo->isChecked();
    for (int a = 0; a < 4; ++a)
        d.pdvArea[a] = TelaCadTRP::valorInt(edtArea[a]);
    d.enviarPainelSenha = ckbPainel->isChecked();
    d.PNL_CODIGO = TelaCadTRP::valorInt(edtPainel);
    d.takeoutPronto = ckbPronto->isChecked();
    d.takeoutEntregue = ckbEntregue->isChecked();
    d.takeoutProntoAuto = ckbProntoAuto->isChecked();
    d.takeoutEntregueAuto = ckbEntregueAuto->isChecked();
    return d;
}

void TfrmCadTRP::NovoRegistro()
{
    // LimparDados unticks this box, so a new record starts with it ticked only when this runs
    // after the clearing.
    ckbRegTempo->setChecked(true);
}

void TfrmCadTRP::LimparDados()
{
    CadastroCatalogoVenda::LimparDados();
    for (QLineEdit *e : {edtControle, edtControleNome, edtContingencia, edtContingenciaNome, edtMudarCorTempo, edtOcultarTempo, edtPainel,
                         edtPainelNome})
        e->clear();
    for (int a = 0; a < 4; ++a) {
        edtArea[a]->clear();
        edtAreaNome[a]->clear();
    }
    for (QCheckBox *c : {ckbMudarCor, ckbOcultar, ckbRegTempo, ckbPainel, ckbPronto, ckbEntregue, ckbProntoAuto, ckbEntregueAuto})
        c->setChecked(false);
    cbxTipo->setCurrentIndex(0);
    // Setting index 0 emits nothing when the type was already 0, so the rebuild is called
    // directly. It also returns the number of areas to its first value.
    tipoAlterado();
}

void TfrmCadTRP::sairControle(QLineEdit *edt, QLineEdit *nome)
{
    // The control and contingency terminals are both TRP records of the same store, hence one
    // lookup for the two fields.
    TelaCadTRP::conferirCodigo(edt, nome, [this](int c) { return CadTRP::NomeTRP(loja(), c); }, QStringLiteral("TRP não cadastrado."));
}

void TfrmCadTRP::sairArea(int a)
{
    // The validator lets "0" or "0000" through, and this stops them with their own message before
    // any lookup. An empty field isn't refused: it goes on to conferirCodigo, which just clears
    // the name.
    if (!edtArea[a]->text().trimmed().isEmpty() && TelaCadTRP::valorInt(edtArea[a]) <= 0) {
        edtAreaNome[a]->clear();
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("PDV inválido."));
        edtArea[a]->clear();
        return;
    }
    TelaCadTRP::conferirCodigo(edtArea[a], edtAreaNome[a], [this](int c) { return CadTRP::NomePDV(loja(), c); },
                               QStringLiteral("PDV não cadastrado."));
}

void TfrmCadTRP::sairPainel()
{
    TelaCadTRP::conferirCodigo(edtPainel, edtPainelNome, [this](int c) { return CadTRP::NomePainel(loja(), c); },
                               QStringLiteral("Painel de Senha não cadastrado."));
}

bool TfrmCadTRP::eventFilter(QObject *o, QEvent *e)
{
    // The check is skipped while cEstadoTabela is 'B'. The event isn't consumed, since the line
    // edit needs its own focus handling as well.
    if (e->type() == QEvent::FocusOut && cEstadoTabela != QLatin1Char('B')) {
        if (o == edtControle)
            sairControle(edtControle, edtControleNome);
        else if (o == edtContingencia)
            sairControle(edtContingencia, edtContingenciaNome);
        else if (o == edtPainel)
            sairPainel();
        for (int a = 0; a < 4; ++a)
            if (o == edtArea[a])
                sairArea(a);
    }
    // Returning true consumes F2 once a search has run, whatever its outcome, so neither the field
    // nor the base class handles the key again.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
        if (o == edtControle || o == edtContingencia) {
            // The cast is sound because the object has just been compared with two known line
            // edits.
            pesquisarTRP(static_cast<QLineEdit *>(o));
            return true;
        }
        if (o == edtPainel) {
            pesquisarPainel();
            return true;
        }
        for (int a = 0; a < 4; ++a)
            if (o == edtArea[a]) {
                pesquisarPDV(edtArea[a]);
                return true;
            }
    }
    return CadastroCatalogoVenda::eventFilter(o, e);
}

bool TfrmCadTRP::pesquisarTRP(QLineEdit *destino)
{
    const QString c = TelaCadTRP::pesquisarCodigo(QStringLiteral("Consulta de TRP"), QStringLiteral("CADTRP"), QStringLiteral("TRP_CODIGO"),
                                                  QStringLiteral("TRP_DESCRICAO"), loja());
    if (c.isEmpty())
        return false;
    destino->setText(c);
    // Setting the text moves no focus, so the name must be looked up explicitly. When Localizar
    // passes the record's own code field, neither branch applies and only the code is filled in.
    if (destino == edtControle)
        sairControle(edtControle, edtControleNome);
    else if (destino == edtContingencia)
        sairControle(edtContingencia, edtContingenciaNome);
    return true;
}

bool TfrmCadTRP::pesquisarPDV(QLineEdit *destino)
{
    const QString c = TelaCadTRP::pesquisarCodigo(QStringLiteral("Consulta de PDV"), QStringLiteral("CADPDV"), QStringLiteral("PDV_CODIGO"),
                                                  QStringLiteral("PDV_DESCRICAO"), loja());
    if (c.isEmpty())
        return false;
    destino->setText(c);
    // Finds the index of the field, because sairArea needs it to reach the matching name.
    for (int a = 0; a < 4; ++a)
        if (destino == edtArea[a])
            sairArea(a);
    return true;
}

bool TfrmCadTRP::pesquisarPainel()
{
    // Asked first, so that a system without panels gets a message instead of an empty search.
    if (!CadTRP::PaineisRegistrados()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Painel de Senha não cadastrado."));
        return false;
    }
    const QString c = TelaCadTRP::pesquisarCodigo(QStringLiteral("Consulta de Painel de Senha"), QStringLiteral("CADPAINELSENHA"),
                                                  QStringLiteral("PNL_CODIGO"), QStringLiteral("PNL_DESCRICAO"), loja());
    if (c.isEmpty())
        return false;
    edtPainel->setText(c);
    sairPainel();
    return true;
}

bool TfrmCadTRP::CarregarRegistro(int cod, bool &encontrado)
{
    // An absent record isn't a failure: the method returns true and reports it through encontrado
    // alone.
    encontrado = false;
    const std::optional<CadTRP::Dados> d = CadTRP::Carregar(loja(), cod);
    if (!d)
        return true;
    encontrado = true;
    edtDescricao->setText(d->TRP_DESCRICAO);
    cbxTipo->setCurrentIndex(int(d->tipo));
    // The list of areas must match the loaded type before the count is looked up in it. The direct
    // call covers a type equal to the one already selected, for which no signal is emitted.
    tipoAlterado();
    // Searched by text: 12 areas in the "8", "12" list gives position 1. A count that isn't in the
    // list falls back to the first item.
    const int pos = cbxAreas->findText(QString::number(d->areas));
    cbxAreas->setCurrentIndex(pos >= 0 ? pos : 0);
    edtControle->setText(TelaCadTRP::textoCodigo(d->TRP_CODIGO_CONTROLE));
    // A code without a record, 0 included, leaves the name empty here; the refusal message belongs
    // to leaving the field.
    edtControleNome->setText(CadTRP::NomeTRP(loja(), d->TRP_CODIGO_CONTROLE).value_or(QString()));
    edtContingencia->setText(TelaCadTRP::textoCodigo(d->TRP_CODIGO_CONTINGENCIA));
    edtContingenciaNome->setText(CadTRP::NomeTRP(loja(), d->TRP_CODIGO_CONTINGENCIA).value_or(QString()));
    ckbMudarCor->setChecked(d->mudarCor);
    edtMudarCorTempo->setText(TelaCadTRP::textoCodigo(d->mudarCorTempo));
    ckbOcultar->setChecked(d->ocultarPedido);
    edtOcultarTempo->setText(TelaCadTRP::textoCodigo(d->ocultarPedidoTempo));
    ckbRegTempo->setChecked(d->regTempoProducao);
    // Must come before the areas are filled: it enables as many fields as the type and count allow
    // and clears the others, and the loop below fills only the enabled ones.
    habilitar();
    for (int a = 0; a < 4; ++a)
        if (edtArea[a]->isEnabled()) {
            edtArea[a]->setText(TelaCadTRP::textoCodigo(d->pdvArea[a]));
            edtAreaNome[a]->setText(CadTRP::NomePDV(loja(), d->pdvArea[a]).value_or(QString()));
        }
    ckbPainel->setChecked(d->enviarPainelSenha);
    edtPainel->setText(TelaCadTRP::textoCodigo(d->PNL_CODIGO));
    ckbPronto->setChecked(d->takeoutPronto);
    ckbEntregue->setChecked(d->takeoutEntregue);
    ckbProntoAuto->setChecked(d->takeoutProntoAuto);
    ckbEntregueAuto->setChecked(d->takeoutEntregueAuto);
    return true;
}

// Turns the field named in a refusal into the widget to focus; values without a case of their own
// lead to the description.
QWidget *TfrmCadTRP::campo(CadTRP::Campo c) const
{
    switch (c) {
    case CadTRP::Campo::MudarCorTempo: return edtMudarCorTempo;
    case CadTRP::Campo::OcultarTempo: return edtOcultarTempo;
    case CadTRP::Campo::Controle: return edtControle;
    case CadTRP::Campo::Contingencia: return edtContingencia;
    case CadTRP::Campo::Area1: return edtArea[0];
    case CadTRP::Campo::Area2: return edtArea[1];
    case CadTRP::Campo::Area3: return edtArea[2];
    case CadTRP::Campo::Area4: return edtArea[3];
    case CadTRP::Campo::Painel: return edtPainel;
    default: return edtDescricao;
    }
}

bool TfrmCadTRP::GravarRegistro()
{
    // One snapshot is both validated and written, so what is saved is exactly what passed the
    // validation.
    const CadTRP::Dados d = dados();
    if (const std::optional<CadTRP::Recusa> r = CadTRP::Validar(loja(), d)) {
        Untfuncoes::Mensagem(kAtencao, r->mensagem);
        // A disabled widget can't take the focus, for instance a time whose box is unticked; the
        // message then stands alone.
        if (QWidget *w = campo(r->campo); w && w->isEnabled())
            w->setFocus();
        return false;
    }
    // Asked only after validation, so the user never confirms data that would then be refused.
    if (!ConfirmarGravacao())
        return false;
    // The last argument is true only in state 'I' and tells Gravar to insert. A positive result is
    // the code of the record and is put back in the code field; anything else counts as not saved.
    const int gravado = CadTRP::Gravar(loja(), d, cEstadoTabela == QLatin1Char('I'));
    if (gravado > 0)
        edtCodigo()->setText(QString::number(gravado));
    return gravado > 0;
}

bool TfrmCadTRP::ExcluirRegistro()
{
    return CadTRP::Excluir(loja(), codigo(), edtDescricao->text());
}

bool TfrmCadTRP::Localizar()
{
    // Shares the TRP search with the F2 key, but aims it at the record's own code field.
    return pesquisarTRP(edtCodigo());
}
