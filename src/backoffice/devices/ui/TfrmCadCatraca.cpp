/*
 * Builds the turnstile form and binds its four controls to CADCATRACA, leaving load, save and
 * delete to CadastroDispositivo. ExibirForm opens it through the shared Exibir template, and the
 * overrides supply its question, its search and its first field. The constructor creates each
 * control before binding it, because the bindings capture the pointers.
 */
#include "backoffice/devices/ui/TfrmCadCatraca.h"

#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/devices/ui/CamposDispositivo.h"

#include <QCheckBox>
#include <QLineEdit>

void TfrmCadCatraca::ExibirForm(const QString &sFrmName, const QString &CampoControle)
{
    Exibir<TfrmCadCatraca>(sFrmName, CampoControle);
}

// Module 0 turns the audit rows off, and false leaves the store out of the key, so a code finds
// its row whichever store is chosen.
TfrmCadCatraca::TfrmCadCatraca()
    : CadastroDispositivo(QStringLiteral("Cadastro de Catracas"), QStringLiteral("CADCATRACA"), QStringLiteral("CAT_CODIGO"), 0, false)
{
    setObjectName(QStringLiteral("frmCadCatraca"));
    edtDescricao = adicionarTexto(QStringLiteral("CAT_DESCRICAO"), QStringLiteral("Nome"), 100, true);
    EscolhaCatalogoVenda::Maiusculas(edtDescricao);
    edtIP = adicionarTexto(QStringLiteral("CAT_IP"), QStringLiteral("IP"), 20);
    CamposDispositivo::Endereco(edtIP, 20);
    edtPorta = adicionarTexto(QStringLiteral("CAT_PORTA"), QStringLiteral("Porta"), 10);
    EscolhaCatalogoVenda::SoDigitos(edtPorta, 10);
    ckbAtivo = new QCheckBox(QStringLiteral("Ativo"));
    ckbAtivo->setObjectName(QStringLiteral("ckbAtivo"));
    adicionarCampo(QStringLiteral("CAT_ATIVO"), QString(), ckbAtivo);
    // A field without a ligar call would show on the form but not be loaded or saved by
    // CadastroDispositivo.
    ligar(QStringLiteral("CAT_DESCRICAO"), edtDescricao, true);
    ligar(QStringLiteral("CAT_IP"), edtIP);
    ligar(QStringLiteral("CAT_PORTA"), edtPorta);
    ligar(QStringLiteral("CAT_ATIVO"), ckbAtivo);
}

QString TfrmCadCatraca::PerguntaExistente(const QString &codigo) const
{
    return QStringLiteral("Já existe cadastro com o código %1. Deseja alterá-lo?").arg(codigo.trimmed());
}

QString TfrmCadCatraca::Descricao() const
{
    return edtDescricao->text().toUpper();
}

// A new turnstile starts active; an existing one gets the tick from CAT_ATIVO when loaded.
void TfrmCadCatraca::NovoRegistro()
{
    ckbAtivo->setChecked(true);
}

bool TfrmCadCatraca::Localizar()
{
    return LocalizarPor(QStringLiteral("Consulta de Catraca"), {{QStringLiteral("Nome"), QStringLiteral("CAT_DESCRICAO")}}, true);
}

QWidget *TfrmCadCatraca::PrimeiroCampo() const
{
    return edtDescricao;
}
