/*
 * Supplies the fiscal menu's buttons as data and carries out the one pressed. Botoes picks the
 * rows of one fixed table that belong to the asked layout and to the rules version in force;
 * LayoutNovo tells a caller which layout that version calls for. Executar then maps a button to
 * its work: a direct printer reading, a report printed under a wait box, a dialog, or a hook
 * registered elsewhere. The rules version is a whole number in tenths, so 5.6 is compared as 56.
 * The printer in use comes from MDIdentity->iECF.
 */
#include "fiscal/paf/MenuFiscalPAF.h"

#include "core/GanchoRecurso.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_arquivosfiscais.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/paf/Untpafecf_ganchos.h"
#include "fiscal/paf/Untpafecf_indice.h"
#include "fiscal/paf/Untpafecf_memorias.h"
#include "fiscal/paf/Untpafecf_xmlfisco.h"
#include "fiscal/paf/Untpafecf_relacao.h"
#include "fiscal/paf/Untpafecf_relatorios.h"

#include <cmath>
#include <functional>

namespace MenuFiscalPAF {

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO");


// Writes the audit row under the default store. In this code only the LX and Arq. MF buttons call
// it, with 100 and 104.
void auditoria(int Modulo)
{
    MDLogs->GravarLogBD(MDIdentity->iLojaPadrao, Modulo, 4, QString());
}

bool perguntaRelatorio(const QString &Nome)
{
    return Untfuncoes::Confirmar(QStringLiteral("Emitir Relatório Gerencial \"") + Nome + QStringLiteral("\"?"));
}

// The printed reports, after their question: the screens repainted, the wait box while it prints.
void imprimindo(const std::function<void(int)> &Imprimir)
{
    // Repaints first, so that the question box just answered doesn't stay on the screen during the
    // printing.
    DriverAmbiente::instancia().AtualizarTela();
    // Paired with the last call of this function: this one puts the box up without waiting for an
    // answer, and the one with the empty text takes it down. A return added between them would
    // leave the box standing.
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QStringLiteral("Aguarde, processando..."), false, false);
    Imprimir(MDIdentity->iECF);
    Untfuncoes::Mensagem(QStringLiteral("AVISO"), QString(), false, false, false);
}

} // namespace

// An exact match, not a minimum: 55 and 57 both give the earlier layout.
bool LayoutNovo()
{
    return Untpafecf::VersaoRegras() == 56;
}

// A row's place in the table is its place on the menu. The columns anterior and novo hold its
// number in each layout, and 0 means that the layout doesn't have the button; Mesas Abertas, for
// example, has 0 and 12. A new button needs a row here and a case in Executar.
QList<DefBotao> Botoes(bool Novo)
{
    struct Linha { Botao b; int anterior; int novo; const char *legenda; const char *dicaNova; };
    static const Linha tabela[] = {
        {Botao::LX, 1, 1, "LX", "01 - LX"},
        {Botao::LMF, 2, 2, "LMF", "02 - LMF"},
        {Botao::ArqMF, 3, 3, "Arq. MF", "03 - Arq. MF"},
        {Botao::ArqMFD, 4, 4, "Arq. MFD", "04 - Arq. MFD"},
        {Botao::ArqAC1704, 0, 5, "Arq. AC 17/04", "05 -Arq. AC 17/04"},
        {Botao::TransfMesas, 5, 6, "Transf. Mesas", "06 - Transf. Mesas"},
        {Botao::Identificacao, 6, 7, "Identificação do PAF-ECF", "07 - Identificação do PAF-ECF"},
        {Botao::VendasPeriodo, 7, 8, "Vendas do Período", "08 - Vendas do Período"},
        {Botao::IndiceTecnico, 8, 9, "Tab. Índice Técnico Produção", "09 - Tab. Índice Técnico Produção"},
        {Botao::Parametros, 9, 10, "Parâmetros de Configuração", "10 - Parâmetros de Configuração"},
        {Botao::RegistrosPAF, 10, 11, "Registros do PAF-ECF", "11 - Registros do PAF-ECF"},
        {Botao::MesasAbertas, 0, 12, "Mesas Abertas", "12 -Mesas Abertas"},
        {Botao::EspelhoMFD, 0, 13, "Espelho MDF", "13 - Espelho MFD"},
        {Botao::EnvioReducaoZ, 0, 14, "Envio ao FISCO-REDUÇÃO Z", "14 -Envio ao FISCO-REDUÇÃO Z"},
        {Botao::EnvioEstoque, 0, 15, "Envio ao FISCO-ESTOQUE", "15 -Envio ao FISCO-ESTOQUE"},
        {Botao::VendasCPF, 0, 16, "Vendas Identificadas pelo CPF/CNPJ", "16 -Vendas Identificadas pelo CPF/CNPJ"},
    };
    const int v = Untpafecf::VersaoRegras();
    QList<DefBotao> r;
    for (const Linha &l : tabela) {
        const int n = Novo ? l.novo : l.anterior;
        if (n == 0)
            continue;
        // The version hides buttons without renumbering the others. Under version 50 the earlier
        // layout runs from 1 to 6 and goes on with 10, because 7, 8 and 9 are left out.
        if ((l.b == Botao::VendasPeriodo || l.b == Botao::IndiceTecnico) && v < 51)
            continue;
        if (l.b == Botao::Parametros && v < 52)
            continue;
        const QString legenda = QString::fromUtf8(l.legenda);
        // The newer layout takes its hint word for word from the table. The earlier one builds it
        // from the number padded to two digits: 5 and "Transf. Mesas" give "05 - Transf. Mesas".
        const QString dica = Novo ? QString::fromUtf8(l.dicaNova)
                                  : QStringLiteral("%1 - ").arg(n, 2, 10, QLatin1Char('0')) + legenda;
        r << DefBotao{l.b, n, legenda, dica};
    }
    return r;
}

// Returns nothing, so a caller can't tell a refusal from a success; the user learns the outcome
// from messages. Each case returns by itself and there is no default, so a Botao without a case
// would do nothing.
void Executar(Botao b)
{
    const int ecf = MDIdentity->iECF;
    switch (b) {
    case Botao::LX:
        if (!Untfuncoes::Confirmar(QStringLiteral("Emitir Leitura X?")))
            return;
        DriverAmbiente::instancia().AtualizarTela();
        // The reading is recorded as asked for; a refusal was told by the facade.
        (void)Untecf::LeituraX(ecf);
        auditoria(100);
        return;
    case Botao::ArqMF: {
        // Unlike the LX reading, which is audited whatever its result, this one is audited only
        // once the file has been made: a failed download leaves before the message and the audit
        // row.
        if (!Untfuncoes::Confirmar(QStringLiteral("Gerar o Arquivo MF?")))
            return;
        QString arquivo;
        if (!Untecf::ArquivosFiscais::DownloadMFBinario(ecf, arquivo))
            return;
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Arquivo(s) gerado(s) com sucesso.\r") + arquivo);
        auditoria(104);
        return;
    }
    case Botao::ArqMFD:
        // The model is checked before the dialog opens, since a printer without an MFD has nothing
        // to give it.
        if (!MDIdentity->dDadosECF.ECF_MFD) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("FUNÇÃO NÃO SUPORTADA POR ESSE MODELO DE ECF!"));
            return;
        }
        Untpafecf::Memorias::Abrir(Untpafecf::Memorias::Dialogo::ArqMFD, QStringLiteral("menu"));
        return;
    case Botao::TransfMesas:
        // The lambda's argument is the printer number, which imprimindo reads from MDIdentity when
        // it calls it. The report's own result is dropped, so the wait box closes the same way
        // after a failure.
        if (perguntaRelatorio(QStringLiteral("Transf. Mesas/Contas Cliente")))
            imprimindo([](int m) { (void)Untpafecf::TransfMesas(m); });
        return;
    case Botao::Identificacao:
        // The list of authorised printers is loaded after the question but before the wait box
        // goes up. Its result is not tested, so the report is printed even when nothing was
        // listed.
        if (!perguntaRelatorio(QStringLiteral("Identificação do PAF-ECF")))
            return;
        (void)Untpafecf::CarregarECFautorizados_MD5RELACAOTXT(); // below 5.1 nothing is listed
        imprimindo([](int m) { (void)Untpafecf::IdentificacaoPAF_ECF(m); });
        return;
    case Botao::IndiceTecnico:
        // This makes a file and not a printed report, so it asks its own question and shows no
        // wait box from here.
        if (Untfuncoes::Confirmar(QStringLiteral("Gerar arquivo de tabela de índice técnico de produção?")))
            (void)Untpafecf::GerarArqTabIndiceTecnicoProducao(MDIdentity->iLojaPadrao); // it tells its own outcome
        return;
    case Botao::Parametros:
        if (perguntaRelatorio(QStringLiteral("Parâmetros de Configuração")))
            imprimindo([](int m) { (void)Untpafecf::RelConfiguracaoPAF_ECF_5_4(m); });
        return;
    case Botao::MesasAbertas:
        if (perguntaRelatorio(QStringLiteral("Mesas/Contas Cliente Abertas")))
            imprimindo([](int m) { (void)Untpafecf::MesasAbertas(m); });
        return;
    case Botao::LMF: Untpafecf::Memorias::Abrir(Untpafecf::Memorias::Dialogo::LeituraMemFiscal, QStringLiteral("menu")); return;
    case Botao::ArqAC1704: Untpafecf::Memorias::Abrir(Untpafecf::Memorias::Dialogo::ArqAC1704, QStringLiteral("menu")); return;
    // This button, RegistrosPAF and VendasCPF have their work in hooks held by GanchosPAF. The
    // text handed along names the feature for chamarOuAvisar, and no audit row is written here.
    case Botao::VendasPeriodo:
        (void)chamarOuAvisar(Untpafecf::GanchosPAF::instancia().vendasPeriodo, {true, QStringLiteral("O arquivo de vendas do período")});
        return;
    case Botao::RegistrosPAF:
        (void)chamarOuAvisar(Untpafecf::GanchosPAF::instancia().registrosPAF, {true, QStringLiteral("O arquivo de registros do PAF-ECF")});
        return;
    case Botao::EspelhoMFD: Untpafecf::Memorias::Abrir(Untpafecf::Memorias::Dialogo::LeituraMFD, QStringLiteral("menu")); return;
    case Botao::EnvioReducaoZ: (void)Untpafecf::EnviarArquivoReducaoZ(false); return; // it tells its own outcome
    case Botao::EnvioEstoque: (void)Untpafecf::EnviarArquivoEstoque(false); return;
    case Botao::VendasCPF:
        (void)chamarOuAvisar(Untpafecf::GanchosPAF::instancia().vendasIdentificadas,
                             {true, QStringLiteral("O arquivo de vendas identificadas pelo CPF/CNPJ")});
        return;
    }
}

} // namespace MenuFiscalPAF
