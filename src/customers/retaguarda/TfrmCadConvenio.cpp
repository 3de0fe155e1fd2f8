/*
 * Builds the agreement form over the table CADCONVENIO and opens it as a modal dialog. The
 * constructor creates one field per column through inherited helpers, so the column names given
 * there tie the screen to the table. The other methods are overrides that supply the base class
 * with the fields for focus and saving, a new record's defaults, the search and the name for the
 * audit.
 */
#include "customers/retaguarda/TfrmCadConvenio.h"

#include "backoffice/catalogue/CatalogoVenda.h"
#include "core/settings/TMDSettings.h"
#include "kit/TfrmPesquisar.h"
#include "kit/Untfuncoes_tela.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>

TfrmCadConvenio::TfrmCadConvenio()
    : CadastroRetaguardaCliente(QStringLiteral("Cadastro de Convênio"),
                                {.tabela = QStringLiteral("CADCONVENIO"),
                                 .campoCodigo = QStringLiteral("CNV_CODIGO"),
                                 .modulo = 26,
                                 .pergunta = QStringLiteral("Já existe CONVÊNIO com o código %1. Deseja alterá-lo?")})
{
    setObjectName(QStringLiteral("frmCadConvenio"));
    edtNome = texto(QStringLiteral("CNV_NOME"), QStringLiteral("Nome"), 40, true, true);
    edtEndereco = texto(QStringLiteral("CNV_ENDERECO"), QStringLiteral("Endereço"), 40);
    edtCompl = texto(QStringLiteral("CNV_COMPL"), QStringLiteral("Complemento"), 20);
    edtBairro = texto(QStringLiteral("CNV_BAIRRO"), QStringLiteral("Bairro"), 20);
    edtCidade = texto(QStringLiteral("CNV_CIDADE"), QStringLiteral("Cidade"), 30);
    cbxUF = listaUF(QStringLiteral("CNV_UF"), QStringLiteral("UF"));
    edtCep = mascara(QStringLiteral("CNV_CEP"), QStringLiteral("CEP"), QStringLiteral("00000-000; "));
    edtObservacao = texto(QStringLiteral("CNV_OBSERVACAO"), QStringLiteral("Observação"), 40);
    edtFone = texto(QStringLiteral("CNV_FONE"), QStringLiteral("Telefone"), 20);
    edtContato = texto(QStringLiteral("CNV_CONTATO"), QStringLiteral("Contato"), 20);
    // The validator refuses a seventh digit, so 999999 is the highest code that can be typed. An
    // empty field can still occur, and text set by the program isn't checked. The field owns the
    // validator and deletes it.
    edtCodigo()->setValidator(new QIntValidator(0, 999999, edtCodigo()));
}

void TfrmCadConvenio::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    // Declared first, so it is destroyed last and covers the form's whole life, early return
    // included.
    CatalogoVenda::RetaguardaEscopo retaguarda;
    Untcadpadrao::SetCodControle(CampoControle);
    Untcadpadrao::SetFrmName(sFrmName);
    TfrmCadConvenio frm;
    if (!PrepararLojas(frm, sFrmName))
        return;
    // Destroyed before the form, since it is declared after it.
    Untfuncoes::TelaAlphaBlend fundo;
    frm.exec();
}

QWidget *TfrmCadConvenio::PrimeiroCampo() const { return edtNome; }
QWidget *TfrmCadConvenio::CampoSalvar() const { return edtContato; }

void TfrmCadConvenio::NovoRegistro()
{
    edtCidade->setText(MDSettings->LerConfiguracao(QStringLiteral("CFG_CIDADEPADRAO")).trimmed().toUpper().left(30));
    // The comparison is case-sensitive, hence the upper case. A state that isn't listed gives -1,
    // which qMax turns into 0, the first entry.
    cbxUF->setCurrentIndex(qMax(0, cbxUF->findText(MDSettings->LerConfiguracao(QStringLiteral("CFG_UFPADRAO")).trimmed().toUpper())));
}

QString TfrmCadConvenio::nomeAuditoria() const { return edtNome->text().trimmed(); }

bool TfrmCadConvenio::Localizar()
{
    // Goes in with an empty value; after a successful search, its Valor holds the chosen code.
    QVector<TChave> chave{{QStringLiteral("CNV_CODIGO"), {}}};
    if (!TfrmPesquisar::Pesquisar(QStringLiteral("Consulta de Convênio"),
                                  {{QStringLiteral("Código"), QStringLiteral("CNV_CODIGO")},
                                   {QStringLiteral("Nome"), QStringLiteral("CNV_NOME")},
                                   {QStringLiteral("Contato"), QStringLiteral("CNV_CONTATO")},
                                   {QStringLiteral("Telefone"), QStringLiteral("CNV_FONE")}},
                                  {{QStringLiteral("CNV_CODIGO"), QStringLiteral("Codigo"), {}, false},
                                   {QStringLiteral("CNV_NOME"), QStringLiteral("Nome"), {}, false},
                                   {QStringLiteral("CNV_CONTATO"), QStringLiteral("Contato"), {}, false},
                                   {QStringLiteral("CNV_FONE"), QStringLiteral("Telefone"), {}, false}},
                                  chave, QStringLiteral("CADCONVENIO"), QStringLiteral("LOJ_CODIGO = :LOJ"), {{"LOJ", loja()}})) {
        edtCodigo()->setFocus();
        return false;
    }
    edtCodigo()->setText(chave[0].Valor);
    return true;
}
