/*
 * Dialog that keeps the payment names of one store in CADFINALIZADORSUGESTAO, each row being a
 * code and a name. The constructor hands the table, its key column and the one text field to the
 * base class, whose hooks are overridden here for first field, log name, saving and searching.
 * Saving branches on cEstadoTabela: 'I' inserts a new row, any other state updates the row under
 * the current code. The SQL written here and the search filter on the store returned by loja().
 */
#include "backoffice/staff/ui/TfrmCadTiposFinalizadoresSugestaoECF.h"

#include "kit/TfrmPesquisar.h"

#include <QKeyEvent>
#include <QLineEdit>

TfrmCadTiposFinalizadoresSugestaoECF::TfrmCadTiposFinalizadoresSugestaoECF(QWidget *parent)
    : CadastroPagamentoBase(QStringLiteral("Cadastro de Tipos de Finalizadores Sugestão ECF "), 17, parent)
{
    setObjectName(QStringLiteral("frmCadTiposFinalizadoresSugestaoECF"));
    m_perguntaExiste = QStringLiteral("Já existe finalizador para Sugestão ECF com o código %1. Deseja alterá-lo?");
    m_separadorLog = QStringLiteral("-");
    // Anyone who may open the screen may begin a suggestion; saving it takes full access.
    m_nivelNaAnalise = false;
    definirTabela(QStringLiteral("CADFINALIZADORSUGESTAO"), QStringLiteral("FSG_CODIGO"));
    edtNome = adicionarTexto(QStringLiteral("FSG_NOME"), QStringLiteral("Nome"), 16, true);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setToolTip(QStringLiteral("Digite o nome do finalizador para Sugestão ECF . Exemplos: DINHEIRO, CHEQUE etc."));
}

void TfrmCadTiposFinalizadoresSugestaoECF::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    Exibir<TfrmCadTiposFinalizadoresSugestaoECF>(sFrmName, CampoControle);
}

QWidget *TfrmCadTiposFinalizadoresSugestaoECF::PrimeiroCampo() const { return edtNome; }
QString TfrmCadTiposFinalizadoresSugestaoECF::NomeLog() const { return edtNome->text().trimmed(); }

// Returns true only after the row is written and its log entry made; a refused confirmation or a
// failed statement returns false with nothing logged.
bool TfrmCadTiposFinalizadoresSugestaoECF::GravarRegistro()
{
    if (!ConfirmarGravacao())
        return false;
    SqlParams p{{"LOJ", loja()}, {"NOME", edtNome->text().trimmed()}};
    if (cEstadoTabela == QLatin1Char('I')) {
        // The parameters hold only LOJ and NOME at this point, so the statement's :CODIGO is left
        // for InserirNoCodigoLivre to supply. The update below has to add CODIGO itself.
        if (!InserirNoCodigoLivre(QStringLiteral("INSERT INTO CADFINALIZADORSUGESTAO (LOJ_CODIGO, FSG_CODIGO, FSG_NOME) "
                                                 "VALUES (:LOJ, :CODIGO, :NOME)"),
                                  p))
            return false;
        GravarLog(1);
        return true;
    }
    p.emplace_back(QStringLiteral("CODIGO"), codigo());
    if (!Executar(QStringLiteral("UPDATE CADFINALIZADORSUGESTAO SET FSG_NOME = :NOME WHERE LOJ_CODIGO = :LOJ AND FSG_CODIGO = :CODIGO"), p))
        return false;
    GravarLog(2);
    return true;
}

bool TfrmCadTiposFinalizadoresSugestaoECF::Localizar()
{
    // The key goes in with an empty value and comes back holding the chosen code, which is then
    // copied to the code box. Without a choice the code box keeps its text and only regains the
    // focus.
    QVector<TChave> chave{{QStringLiteral("FSG_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Finalizadores Sugestão ECF"), {{QStringLiteral("Nome"), QStringLiteral("FSG_NOME")}},
                                  {{QStringLiteral("FSG_CODIGO"), QStringLiteral("Código"), {}, false},
                                   {QStringLiteral("FSG_NOME"), QStringLiteral("Nome"), {}, false}},
                                  chave, QStringLiteral("CADFINALIZADORSUGESTAO"), QStringLiteral("LOJ_CODIGO = :LOJ"),
                                  {{"LOJ", loja()}})) {
        edtCodigo()->setFocus();
        return false;
    }
    edtCodigo()->setText(chave.front().Valor);
    return true;
}

void TfrmCadTiposFinalizadoresSugestaoECF::keyPressEvent(QKeyEvent *e)
{
    // The name is the only field besides the code, so Enter there saves at once, from the main
    // keys or the keypad. Returning keeps the base class from handling the same key again.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == edtNome) {
        btnSalvarClick();
        return;
    }
    CadastroPagamentoBase::keyPressEvent(e);
}
