#include "backoffice/devices/ui/TfrmConfigPagerProtocolo.h"

#include "kit/AtalhoMenuFiscal.h"
#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "backoffice/devices/ui/CamposDispositivo.h"
#include "core/ParteAtual.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TMDDatabase.h"
#include "kit/access/Untfuncoes_acesso.h"
#include "kit/Untfuncoes_mensagens.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

void TfrmConfigPagerProtocolo::ExibirForm()
{
    Exibir<TfrmConfigPagerProtocolo>(QStringLiteral("frmConfigPagerProtocolo"), QString());
}

TfrmConfigPagerProtocolo::TfrmConfigPagerProtocolo()
    : CadastroDispositivo(QStringLiteral("Configuração de Protocolo de Pager"), QStringLiteral("CADPAGERPROTOCOLO"),
                          QStringLiteral("PPR_CODIGO"), 0)
{
    setObjectName(QStringLiteral("frmConfigPagerProtocolo"));
    // F12 opens the fiscal menu; the status bar keeps to the focused field's help and the mode
    Untfuncoes::LigarMenuFiscal(this);
    edtCodigo()->setMaxLength(4);
    edtCodigo()->setToolTip(QStringLiteral(" Digite o código do protocolo."));
    edtDescricao = adicionarTexto(QStringLiteral("PPR_DESCRICAO"), QStringLiteral("Descrição"), 40);
    edtDescricao->setReadOnly(true);
    edtDescricao->setToolTip(QStringLiteral(" Digite a descrição do protocolo."));
    ckbAtivo = new QCheckBox(QStringLiteral("Ativo"));
    ckbAtivo->setObjectName(QStringLiteral("ckbAtivo"));
    ckbAtivo->setEnabled(false);
    adicionarCampo(QStringLiteral("PPR_ATIVO"), QString(), ckbAtivo, false,
                   QStringLiteral(" Informe se o protocolo selecionado está ativo. "));
    ligar(QStringLiteral("PPR_DESCRICAO"), edtDescricao);
    ligar(QStringLiteral("PPR_ATIVO"), ckbAtivo);
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        edtComando[i] = adicionarTexto(QStringLiteral("PPR_CMDALERTA") + n, QStringLiteral("Alerta Nível %1 - Comando").arg(n), 40);
        CamposDispositivo::Comando(edtComando[i]);
        edtComando[i]->setToolTip(QStringLiteral(" Informe o comando de alerta %1 (decimal dos caracteres Ascii separados por vírgula). ").arg(n));
        edtIntensidade[i] = adicionarTexto(QStringLiteral("PPR_INTENSIDADE") + n, QStringLiteral("Intensidade"), 5);
        EscolhaCatalogoVenda::SoDigitos(edtIntensidade[i], 5);
        edtIntensidade[i]->setToolTip(QStringLiteral(" Informe a intensidade do sinal do alerta %1.").arg(n));
        ligar(QStringLiteral("PPR_CMDALERTA") + n, edtComando[i]);
        ligar(QStringLiteral("PPR_INTENSIDADE") + n, edtIntensidade[i]);
    }
}

void TfrmConfigPagerProtocolo::showEvent(QShowEvent *e)
{
    CadastroDispositivo::showEvent(e);
    // Protocols are neither created nor deleted here.
    btnIncluir()->hide();
    btnExcluir()->hide();
}

QString TfrmConfigPagerProtocolo::PerguntaExistente(const QString &) const
{
    return {};
}

void TfrmConfigPagerProtocolo::AnalisarModoTabela(bool)
{
    bOk = false;
    const QString texto = edtCodigo()->text().trimmed();
    if (texto.isEmpty())
        return;
    if (texto.toInt() < 1) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Código inválido."));
        edtCodigo()->setFocus();
        return;
    }
    bool encontrado = false;
    if (!CarregarRegistro(texto.toInt(), encontrado))
        return;
    if (!encontrado) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Não é possível incluir."));
        edtCodigo()->selectAll();
        edtCodigo()->setFocus();
        return;
    }
    cEstadoTabela = QLatin1Char('E');
    bOk = true;
    EstadoBotao();
    edtComando[0]->setFocus();
}

QStringList TfrmConfigPagerProtocolo::ColunasGravadas() const
{
    return {QStringLiteral("PPR_CMDALERTA1"), QStringLiteral("PPR_INTENSIDADE1"), QStringLiteral("PPR_CMDALERTA2"),
            QStringLiteral("PPR_INTENSIDADE2"), QStringLiteral("PPR_CMDALERTA3"), QStringLiteral("PPR_INTENSIDADE3")};
}

bool TfrmConfigPagerProtocolo::GravarRegistro()
{
    if (cEstadoTabela != QLatin1Char('E'))
        return false;
    if (edtCodigo()->text().trimmed().isEmpty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Preencha o campo CÓDIGO."));
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma a alteração ?")))
        return false;
    SqlParams p{{"LOJ", loja()}, {"COD", codigo()}};
    for (int i = 0; i < 3; ++i) {
        p.emplace_back(QStringLiteral("C%1").arg(i + 1), edtComando[i]->text().trimmed());
        p.emplace_back(QStringLiteral("I%1").arg(i + 1), edtIntensidade[i]->text().trimmed());
    }
    if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CADPAGERPROTOCOLO SET PPR_CMDALERTA1 = :C1, PPR_INTENSIDADE1 = :I1, PPR_CMDALERTA2 = "
                                               ":C2, PPR_INTENSIDADE2 = :I2, PPR_CMDALERTA3 = :C3, PPR_INTENSIDADE3 = :I3 WHERE LOJ_CODIGO = "
                                               ":LOJ AND PPR_CODIGO = :COD"),
                                3, TMDDatabase::ibtPrincipal, p)
        != TMDDatabase::rsOk) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Erro ao gravar configuração."));
        return false;
    }
    edtCodigo()->clear();
    return true;
}

bool TfrmConfigPagerProtocolo::Localizar()
{
    return LocalizarPor(QStringLiteral("Consulta de Protocolo de Pager"), {{QStringLiteral("Descrição"), QStringLiteral("PPR_DESCRICAO")}});
}

QWidget *TfrmConfigPagerProtocolo::PrimeiroCampo() const
{
    return edtComando[0];
}

QWidget *TfrmConfigPagerProtocolo::CampoSalvar() const
{
    return edtIntensidade[2];
}
