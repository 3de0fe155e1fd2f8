#include "cash/reports/FechatoFiscal.h"

#include "cash/reports/ConsultaRelatorio.h"
#include "cash/reports/SaidaRelatorio.h"
#include "cash/reports/Secoes.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/Untecf.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"

namespace Untfuncoes {

using namespace RelatorioCaixa;

QStringList LinhasFechatoFiscal(int LOJ_CODIGO, int PDV_CODIGO, const QDate &CAI_DATA, int CAI_ABERTURA,
                                bool ExibirValoresZerados, bool Fechamento, bool ImprimirMovProduto)
{
    Contexto c;
    c.tipo = Tipo::FechamentoFiscal;
    c.LOJ_CODIGO = LOJ_CODIGO;
    c.PDV_CODIGO = PDV_CODIGO;
    c.CAI_DATA = CAI_DATA;
    c.CAI_ABERTURA = CAI_ABERTURA;
    c.ExibirValoresZerados = ExibirValoresZerados;
    c.ImprimirMovProduto = ImprimirMovProduto;
    c.ImprimirFlashEstoque = Fechamento;
    c.LarguraRelatorio = c.LarguraComprimida = 48;
    DestinoLista lista{QString()};
    c.saida = &lista;
    ListaSecoes s;
    s.push_back(std::make_unique<SecaoCabecalhoReducao>());
    s.push_back(std::make_unique<SecaoResultadoOperacional>());
    s.push_back(std::make_unique<SecaoContagemNumerario>());
    s.push_back(std::make_unique<SecaoEstatisticas>());
    s.push_back(std::make_unique<SecaoTaxasProduto>());
    s.push_back(std::make_unique<SecaoResumoTipoVenda>());
    s.push_back(std::make_unique<SecaoMoedaEstrangeira>());
    s.push_back(std::make_unique<SecaoVendaCliente>());
    s.push_back(std::make_unique<SecaoNotaManual>());
    s.push_back(std::make_unique<SecaoSuprimentos>());
    s.push_back(std::make_unique<SecaoSangrias>());
    s.push_back(std::make_unique<SecaoCancelamentos>());
    s.push_back(std::make_unique<SecaoMovimentoProdutoCusto>());
    s.push_back(std::make_unique<SecaoResumoGrupo>());
    s.push_back(std::make_unique<SecaoProdutoDebito>());
    s.push_back(std::make_unique<SecaoPerdaEstoque>());
    s.push_back(std::make_unique<SecaoEntradaEstoque>());
    s.push_back(std::make_unique<SecaoFlashEstoque>());
    s.push_back(std::make_unique<SecaoFaturamentoPeriodo>());
    LerMovimento(c);
    LerAbertura(c);
    Executar(c, s);
    return lista.linhas();
}

bool ImprimirFechatoFiscal(int LOJ_CODIGO, int PDV_CODIGO, const QDate &CAI_DATA, int CAI_ABERTURA,
                           bool ExibirValoresZerados, bool Fechamento, std::optional<bool> MovProduto)
{
    TMDCore &md = ModuloAtual();
    const bool movimento = MovProduto ? *MovProduto : Confirmar(QStringLiteral("Deseja imprimir movimentação de produto?"));
    QStringList linhas;
    // The wait message stays on screen while the printer takes the report, and closes when the
    // run ends rather than staying over a screen that is no longer working.
    MensagemEspera espera;
    try {
        linhas = LinhasFechatoFiscal(LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, ExibirValoresZerados, Fechamento, movimento);
    } catch (const FalhaLeitura &) {
        Mensagem(kAtencao, TextoFalhaLeitura());
        return false;
    }
    return ImprimirRelatorioGerencial(linhas, MDIdentity(md).iECF, MDIdentity(md).dDadosECF.ECF_MFD);
}

} // namespace Untfuncoes
