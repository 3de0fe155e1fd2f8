/*
 * Edits one record of CADPORTARIA at a time for the current store: a value, a reference text and
 * an S/N authorisation flag. The constructor builds the three fields and registers each with its
 * column, and the overrides supply the steps specific to this table: load, save, delete and
 * search. Reading and writing go through the widgets, so the form fields are the only working copy
 * of the record. Insert or update is chosen by cEstadoTabela, and each successful write is
 * followed by an audit entry under the same module number.
 */
#include "backoffice/catalogue/ui/TfrmCadPortaria.h"
#include "kit/CampoValor.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/Currency.h"
#include "core/ParteAtual.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// The audit module of the entrance fees.
constexpr int ModuloPortaria = 21;

Currency valorDigitado(const QLineEdit *e)
{
    return Untfuncoes::LerCampoValor(e);
}

// The pattern has one section for zero and positive amounts and one with a leading minus for
// negative ones, both with two decimals. Loading and leaving the field both use it, so the text
// looks the same either way.
QString valorExibido(Currency v)
{
    return v.format(QStringLiteral(",0.00;-,0.00"));
}

} // namespace

// The control field and form name are set before the form object is built. When PrepararLojas
// returns false the form is dropped without being shown. The background object lives until exec()
// returns, since both are locals of this function.
void TfrmCadPortaria::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    TfrmCadPortaria frm;
    if (!PrepararLojas(frm, sFrmName))
        return;
    Untfuncoes::TelaAlphaBlend fundo;
    frm.exec();
}

TfrmCadPortaria::TfrmCadPortaria() : CadastroCatalogoVenda(QStringLiteral("Cadastro de Portaria"))
{
    setObjectName(QStringLiteral("frmCadPortaria"));
    definirTabela(QStringLiteral("CADPORTARIA"), QStringLiteral("POR_CODIGO"));
    edtCodigo()->setToolTip(QStringLiteral("Digite o código da portaria."));
    ccyValor = new QLineEdit;
    ccyValor->setObjectName(QStringLiteral("ccyValor"));
    ccyValor->setMaxLength(10);
    Untfuncoes::CampoValor(ccyValor, Untfuncoes::FormatoValor{2, 9, true, false});
    ccyValor->setAlignment(Qt::AlignRight);
    adicionarCampo(QStringLiteral("POR_VALOR"), QStringLiteral("Valor"), ccyValor);
    edtReferencia = new QLineEdit;
    edtReferencia->setObjectName(QStringLiteral("edtReferencia"));
    edtReferencia->setMaxLength(40);
    EscolhaCatalogoVenda::Maiusculas(edtReferencia);
    adicionarCampo(QStringLiteral("POR_REFERENCIA"), QStringLiteral("Referência"), edtReferencia, false,
                   QStringLiteral("Digite a referência. Exemplos: HOMEM, MULHER, ESTUDANTE, etc."));
    ckbAutorizacao = new QCheckBox(QStringLiteral("Autorização"));
    ckbAutorizacao->setObjectName(QStringLiteral("ckbAutorizacao"));
    adicionarCampo(QStringLiteral("POR_AUTORIZACAO"), QStringLiteral("Autorização"), ckbAutorizacao);
}

// The text is also rewritten in the display format on leaving, so a negative entry such as -5 ends
// as zero. An empty field is left empty. The event is still passed to the base class, which keeps
// its own handling of the fields.
bool TfrmCadPortaria::eventFilter(QObject *o, QEvent *e)
{
    // A negative value becomes 0 when the field is left.
    if (o == ccyValor && e->type() == QEvent::FocusOut && !ccyValor->text().trimmed().isEmpty()) {
        const Currency v = valorDigitado(ccyValor);
        ccyValor->setText(valorExibido(v.isNegative() ? Currency() : v));
    }
    return CadastroCatalogoVenda::eventFilter(o, e);
}

// This is the last of the three fields added by the constructor.
QWidget *TfrmCadPortaria::CampoSalvar() const
{
    return ckbAutorizacao;
}

QString TfrmCadPortaria::PerguntaExistente(const QString &codigo) const
{
    return QStringLiteral("Já existe portaria com o código %1. Deseja alterá-la?").arg(codigo.trimmed());
}

QWidget *TfrmCadPortaria::PrimeiroCampo() const
{
    return ccyValor;
}

// The return value and encontrado answer different questions: false means the query failed, while
// true with encontrado false means the code is free in this store. In both of these cases the
// widgets are left untouched.
bool TfrmCadPortaria::CarregarRegistro(int cod, bool &encontrado)
{
    encontrado = false;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT POR_VALOR, POR_REFERENCIA, POR_AUTORIZACAO FROM CADPORTARIA WHERE "
                                                  "LOJ_CODIGO = :LOJ AND POR_CODIGO = :COD"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"COD", cod}})
        != TMDDatabase::rsOk)
        return false;
    encontrado = !ds->IsEmpty();
    if (!encontrado)
        return true;
    ccyValor->setText(valorExibido(ds->FieldByName(QStringLiteral("POR_VALOR")).asCurrency()));
    edtReferencia->setText(ds->FieldByName(QStringLiteral("POR_REFERENCIA")).asString().trimmed());
    // Only the exact text "S" ticks the box; any other content, an empty one included, reads as
    // not ticked.
    ckbAutorizacao->setChecked(ds->FieldByName(QStringLiteral("POR_AUTORIZACAO")).asString() == QLatin1String("S"));
    return true;
}

// Returns false when the user declines or the database refuses, and true only once the record has
// been written. The store, value and texts are read once at the start, so each insert attempt
// writes the same data and only the code changes.
bool TfrmCadPortaria::GravarRegistro()
{
    if (!ConfirmarGravacao())
        return false;
    TMDCore &md = ModuloAtual();
    const int lojaAtual = loja();
    Currency valor = valorDigitado(ccyValor);
    // Clamped here as well as in eventFilter, because saving need not wait for the field to lose
    // focus.
    if (valor.isNegative())
        valor = Currency();
    const QString referencia = edtReferencia->text().toUpper();
    const QString autorizacao = ckbAutorizacao->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (cEstadoTabela == QLatin1Char('I')) {
        const int primeiro = codigo();
        // The code on the form is only the first candidate. If 12 is already taken, the next
        // attempt uses 13, and gravado receives the code that was really stored, which can differ
        // from the one on screen.
        const int gravado = CatalogoVenda::InserirComProximoCodigo(primeiro, [&](int c) -> quint8 {
            // The same ceiling as CodigoMaximo(): an attempt with 32768 reports an error without
            // running the INSERT.
            if (c > 32767)
                return TMDDatabase::rsErro;
            if (c != primeiro) // the attempt before met a duplicate key: its transaction ends here
                MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
            return MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADPORTARIA (LOJ_CODIGO, POR_CODIGO, POR_VALOR, POR_REFERENCIA, "
                                                 "POR_AUTORIZACAO) VALUES (:LOJ, :COD, :VALOR, :REF, :AUT)"),
                                  1, TMDDatabase::ibtPrincipal,
                                  {{"LOJ", lojaAtual}, {"COD", c}, {"VALOR", valor}, {"REF", referencia}, {"AUT", autorizacao}});
        });
        // Zero means no code was stored, so the transaction of the last attempt is still to be
        // ended.
        if (gravado == 0) {
            MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
            return false;
        }
        MDDatabase(md).ConfirmarTransacao(TMDDatabase::ibtPrincipal);
        // Log and counter come after the commit and use gravado, not codigo(), so they name the
        // record that exists. The counter's result is ignored: a failure there does not undo the
        // saved fee.
        MDLogs(md).GravarLogBD(lojaAtual, ModuloPortaria, 1, QStringLiteral("%1 - %2").arg(gravado).arg(referencia));
        (void)MDCounters(md).GerarControle(lojaAtual, campoControle(), gravado);
        return true;
    }
    // An existing record keeps its store and code, which appear only in the WHERE clause.
    if (MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADPORTARIA SET POR_VALOR = :VALOR, POR_REFERENCIA = :REF, POR_AUTORIZACAO = :AUT "
                                      "WHERE LOJ_CODIGO = :LOJ AND POR_CODIGO = :COD"),
                       3, TMDDatabase::ibtPrincipal,
                       {{"LOJ", lojaAtual}, {"COD", codigo()}, {"VALOR", valor}, {"REF", referencia}, {"AUT", autorizacao}})
        != TMDDatabase::rsOk) {
        MDDatabase(md).CancelarTransacao(TMDDatabase::ibtPrincipal);
        return false;
    }
    MDLogs(md).GravarLogBD(lojaAtual, ModuloPortaria, 2, QStringLiteral("%1 - %2").arg(codigo()).arg(referencia));
    return true;
}

bool TfrmCadPortaria::ExcluirRegistro()
{
    if (!CatalogoVenda::ExcluirRegistro(QStringLiteral("DELETE FROM CADPORTARIA WHERE LOJ_CODIGO = :LOJ AND POR_CODIGO = :COD"),
                                        {{"LOJ", loja()}, {"COD", codigo()}}))
        return false;
    // The deleted row is gone by now, so the audit text is built from the code and reference still
    // on the form.
    TMDCore &md = ModuloAtual();
    MDLogs(md).GravarLogBD(loja(), ModuloPortaria, 3, QStringLiteral("%1 - %2").arg(codigo()).arg(edtReferencia->text()));
    return true;
}

bool TfrmCadPortaria::Localizar()
{
    // The order matters: the search fills Valor in each entry, and index 1 is read below as the
    // record code.
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("POR_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Portaria"),
                                  {{QStringLiteral("Referência"), QStringLiteral("POR_REFERENCIA")},
                                   {QStringLiteral("Valor"), QStringLiteral("POR_VALOR")}},
                                  {{QStringLiteral("POR_REFERENCIA"), QStringLiteral("Referência"), {}, false},
                                   {QStringLiteral("POR_VALOR"), QStringLiteral("Valor"), {}, true},
                                   {QStringLiteral("POR_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADPORTARIA"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", loja()}})) {
        edtCodigo()->setFocus();
        return false;
    }
    // Only the code is filled in here; the other fields are not touched by the search.
    edtCodigo()->setText(chave[1].Valor);
    return true;
}
