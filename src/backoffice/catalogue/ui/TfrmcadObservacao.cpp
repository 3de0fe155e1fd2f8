/*
 * Edits the preset remarks of one store, kept in CADOBSERVACAO under store plus code, by
 * overriding the steps of the shared registration form. ExibirForm runs the form modally once the
 * store preparation has passed. CarregarRegistro brings a row into the description field,
 * GravarRegistro inserts or updates it depending on the form's state, and ExcluirRegistro removes
 * it. Localizar only picks a code from a search. Inserts, updates and deletions leave an audit
 * line and renew the catalogue's data version.
 */
#include "backoffice/catalogue/ui/TfrmcadObservacao.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/ParteAtual.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The audit module of the observations.
constexpr int ModuloObservacao = 6;

} // namespace

// The control field and the form name are set before the form is constructed, and the same name
// goes to PrepararLojas. When that refuses, the form is destroyed without ever being shown.
void TfrmcadObservacao::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    CatalogoVenda::RetaguardaEscopo retaguarda;
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    TfrmcadObservacao frm;
    if (!PrepararLojas(frm, sFrmName))
        return;
    // Created only after the store check has passed, and kept alive until the modal loop in exec()
    // ends.
    Untfuncoes::TelaAlphaBlend fundo;
    frm.exec();
}

TfrmcadObservacao::TfrmcadObservacao() : CadastroCatalogoVenda(QStringLiteral("Cadastro de Observação"))
{
    setObjectName(QStringLiteral("frmcadObservacao"));
    definirTabela(QStringLiteral("CADOBSERVACAO"), QStringLiteral("OBS_CODIGO"));
    edtDescricao = adicionarTexto(QStringLiteral("OBS_DESCRICAO"), QStringLiteral("Descrição"), 40, true);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    edtDescricao->setToolTip(QStringLiteral("Digite a descrição. Exemplos: SEM CEBOLA, MAL PASSADO, AO PONTO, etc."));
    EscolhaCatalogoVenda::Maiusculas(edtDescricao);
}

QWidget *TfrmcadObservacao::CampoSalvar() const
{
    return edtDescricao;
}

QString TfrmcadObservacao::PerguntaExistente(const QString &codigo) const
{
    return QStringLiteral("Já existe observação com o código %1. Deseja alterá-la?").arg(codigo);
}

QWidget *TfrmcadObservacao::PrimeiroCampo() const
{
    return edtDescricao;
}

// The return value and `encontrado` answer different questions: false means the query failed,
// while true with `encontrado` false means the store has no remark under this code. In both cases
// the description field keeps its text.
bool TfrmcadObservacao::CarregarRegistro(int cod, bool &encontrado)
{
    encontrado = false;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT OBS_DESCRICAO FROM CADOBSERVACAO WHERE LOJ_CODIGO = :LOJ AND "
                                                  "OBS_CODIGO = :COD"),
                                   ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja()}, {"COD", cod}})
        != TMDDatabase::rsOk)
        return false;
    encontrado = !ds->IsEmpty();
    if (encontrado)
        edtDescricao->setText(ds->FieldByName(QStringLiteral("OBS_DESCRICAO")).asString().trimmed());
    return true;
}

bool TfrmcadObservacao::GravarRegistro()
{
    if (!ConfirmarGravacao())
        return false;
    TMDCore &md = ModuloAtual();
    const int lojaAtual = loja();
    // The text is put in capitals once here, so the stored row and the audit line carry the same
    // description.
    const QString descricao = edtDescricao->text().toUpper();
    bool ok = false;
    // State 'I' inserts a new row; every other state updates the row under the current code.
    if (cEstadoTabela == QLatin1Char('I')) {
        // A code taken meanwhile by another terminal moves the row to the next free code.
        const int gravado = CatalogoVenda::InserirComProximoCodigo(codigo(), [&](int c) {
            // Same ceiling as CodigoMaximo(), checked again because the code tried here may have
            // moved past the one on the form. Code 32767 still reaches the INSERT; 32768 returns
            // an error without touching the database.
            if (c > 32767)
                return quint8(TMDDatabase::rsErro);
            return MDDatabase(md).ExecutarSQL(QStringLiteral("INSERT INTO CADOBSERVACAO (LOJ_CODIGO, OBS_CODIGO, OBS_DESCRICAO) VALUES "
                                                 "(:LOJ, :COD, :DESCR)"),
                                  3, TMDDatabase::ibtPrincipal, {{"LOJ", lojaAtual}, {"COD", c}, {"DESCR", descricao}});
        });
        // A positive result is the code really stored, which may differ from codigo(). The audit
        // line and the counter below therefore use `gravado`.
        ok = gravado > 0;
        if (ok) {
            MDLogs(md).GravarLogBD(lojaAtual, ModuloObservacao, 1, QStringLiteral("%1 - %2").arg(gravado).arg(descricao));
            (void)MDCounters(md).GerarControle(lojaAtual, campoControle(), gravado);
        }
    } else {
        ok = MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE CADOBSERVACAO SET OBS_DESCRICAO = :DESCR WHERE LOJ_CODIGO = :LOJ AND "
                                           "OBS_CODIGO = :COD"),
                            3, TMDDatabase::ibtPrincipal, {{"LOJ", lojaAtual}, {"COD", codigo()}, {"DESCR", descricao}})
             == TMDDatabase::rsOk;
        MDLogs(md).GravarLogBD(lojaAtual, ModuloObservacao, 2, QStringLiteral("%1 - %2").arg(codigo()).arg(descricao));
    }
    CatalogoVenda::AtualizarVersaoDados();
    return ok;
}

bool TfrmcadObservacao::ExcluirRegistro()
{
    // A failed deletion returns before the audit line, so only completed deletions are logged.
    if (!CatalogoVenda::ExcluirRegistro(
            QStringLiteral("DELETE FROM CADOBSERVACAO WHERE LOJ_CODIGO = :LOJ AND OBS_CODIGO = :COD"),
            {{"LOJ", loja()}, {"COD", codigo()}}))
        return false;
    TMDCore &md = ModuloAtual();
    // The row is already gone, so the description for the audit line comes from the field on
    // screen. The third argument tells the actions apart: 1 insert, 2 update, 3 delete.
    MDLogs(md).GravarLogBD(loja(), ModuloObservacao, 3, QStringLiteral("%1 - %2").arg(codigo()).arg(edtDescricao->text()));
    CatalogoVenda::AtualizarVersaoDados();
    return true;
}

bool TfrmcadObservacao::Localizar()
{
    // The order of the keys matters: the chosen code is read back below as chave[1], the
    // OBS_CODIGO entry.
    QVector<TChave> chave{{QStringLiteral("LOJ_CODIGO"), {}}, {QStringLiteral("OBS_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Observação"),
                                  {{QStringLiteral("Descrição"), QStringLiteral("OBS_DESCRICAO")}},
                                  {{QStringLiteral("OBS_DESCRICAO"), QStringLiteral("Descrição"), {}, false},
                                   {QStringLiteral("OBS_CODIGO"), QStringLiteral("Código"), {}, false}},
                                  chave, QStringLiteral("CADOBSERVACAO"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                  {{"LOJ", loja()}})) {
        edtCodigo()->setFocus();
        return false;
    }
    // Only the code is placed in its box here; the description is read by CarregarRegistro.
    edtCodigo()->setText(chave[1].Valor);
    return true;
}
