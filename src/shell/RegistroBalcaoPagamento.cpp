#include "shell/RegistroBalcaoPagamento.h"

#include "core/ParteAtual.h"
#include "core/Prompt.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untdarumaframework.h"
#include "printing/Untfuncoes_cupom_venda.h"
#include "printing/Untfuncoes_impressora.h"
#include "kit/TfrmTexto.h"
#include "kit/WidgetPrompter.h"
#include "core/Untfuncoes_number.h"
#include "core/journal/TMDJournal.h"
#include "core/settings/TMDSettings.h"
#include "sale/card/TmdCartao.h"
#include "sale/counter/QuedaFinalizacao.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/counter/ui/TfrmBalInformacao.h"
#include "sale/counter/ui/TfrmQuantidade.h"
#include "sale/finalize/GanchosFechamento.h"
#include "sale/delivery/TmdDelivery.h"
#include "sale/manual/TmdManual.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"
#include "sale/table/TmdMesa.h"

namespace Shell {

void LigarDocumentoCartao()
{
    GanchosFechamento &g = GanchosFechamento::instancia();
    g.GuardarDocumentoCartao = [](const QString &Documento, int DOI_CODIGO) {
        TmdCartao &c = TmdCartao::criar();
        c.sDOC_DOCUMENTO = Documento;
        c.iDOI_CODIGO = DOI_CODIGO;
    };
    g.DocumentoCartao = [] { return mdCartao ? mdCartao->sDOC_DOCUMENTO : QString(); };
    g.ClienteCartao = [] {
        return mdCartao ? std::pair<int, QString>(mdCartao->iCLI_CODIGO_VDCARTAO, mdCartao->sCLI_FONE) : std::pair<int, QString>();
    };
    g.DocumentoDelivery = [] { return mdDelivery ? mdDelivery->sDOC_DOCUMENTO : QString(); };
    g.GuardarClienteDelivery = [](int CLI_CODIGO, int DOI_CODIGO, const QString &CLI_NOME, const QString &CLI_FONE,
                                  const QString &DOC_DOCUMENTO) {
        if (!mdDelivery)
            return;
        mdDelivery->iCLI_CODIGO = CLI_CODIGO;
        mdDelivery->iDOI_CODIGO = DOI_CODIGO;
        mdDelivery->Cliente.CLI_CODIGO = CLI_CODIGO;
        mdDelivery->Cliente.CLI_NOME = CLI_NOME;
        mdDelivery->Cliente.CLI_FONE = CLI_FONE;
        mdDelivery->sDOC_DOCUMENTO = DOC_DOCUMENTO;
    };
    g.LimparClienteModo = [](int TipoVenda) {
        if (TipoVenda == tvBalcao) {
            if (TmdBalcao *b = TmdBalcao::instancia())
                b->iCLI_CODIGO = 0;
        } else if (TipoVenda == tvCartao && mdCartao) {
            mdCartao->iCLI_CODIGO = 0;
        }
    };
    g.GuardarClienteModo = [](int TipoVenda, int CLI_CODIGO, const QString &DOC_DOCUMENTO, int DOI_CODIGO) {
        auto guardar = [&](auto &m) {
            m.sDOC_DOCUMENTO = DOC_DOCUMENTO;
            m.iDOI_CODIGO = DOI_CODIGO;
        };
        if (TipoVenda == tvBalcao) {
            if (TmdBalcao *b = TmdBalcao::instancia()) {
                b->iCLI_CODIGO = CLI_CODIGO;
                guardar(*b);
            }
        } else if (TipoVenda == tvMesa && mdMesa) {
            guardar(*mdMesa);
        } else if (TipoVenda == tvCartao && mdCartao) {
            mdCartao->iCLI_CODIGO = CLI_CODIGO;
            guardar(*mdCartao);
        }
    };
    g.SistemaECFModo = [](int TipoVenda) -> std::optional<bool> {
        if (TipoVenda == tvBalcao && TmdBalcao::instancia())
            return TmdBalcao::instancia()->bSistemaECF;
        if (TipoVenda == tvDelivery && mdDelivery)
            return mdDelivery->bSistemaECF;
        if (TipoVenda == tvMesa && mdMesa)
            return mdMesa->bSistemaECF;
        if (TipoVenda == tvCartao && mdCartao)
            return mdCartao->bSistemaECF;
        return std::nullopt;
    };
    g.GarcomPosicaoMesa = [] { return mdMesa ? std::pair<int, int>(mdMesa->iGAR_CODIGO, mdMesa->iPosicaoCli) : std::pair<int, int>(); };
    g.AtualizarValoresCartao = [](const QDateTime &VCA_HRFECHATO) {
        if (mdCartao)
            mdCartao->AtualizarValoresVendaCartao(VCA_HRFECHATO);
    };
    g.TaxaServicoCartao = [](Currency VCA_VLRTXSERV) {
        if (mdCartao)
            mdCartao->vVCA_VLRTXSERV = VCA_VLRTXSERV;
    };
    g.InformacaoAdicionalCartao = [](const QString &ModoVenda) {
        if (mdCartao)
            mdCartao->PegarInformacoesAdicionais(ModoVenda);
    };
    g.InformacaoBalcaoTeclado = [](const QString &Legenda, const QString &Tipo, bool NaoNulo, QString &Resposta) {
        return TfrmBalInformacao::ExibirForm(Legenda, Resposta, Tipo, NaoNulo ? QStringLiteral("S") : QStringLiteral("N"),
                                             QStringLiteral("Informação Adicional"));
    };
    g.ClienteDoModo = [](int TipoVenda) {
        ClienteModoVenda c;
        if (TipoVenda == tvDelivery && mdDelivery) {
            c.CLI_CODIGO = mdDelivery->iCLI_CODIGO;
            c.CLI_NOME = mdDelivery->Cliente.CLI_NOME;
        } else if (TipoVenda == tvCartao && mdCartao) {
            c.CLI_CODIGO = mdCartao->iCLI_CODIGO;
            c.CLI_NOME = mdCartao->sCLI_NOME;
            c.CAR_CODIGO = mdCartao->rCAR_CODIGO;
        }
        return c;
    };
}

void RegistrarBalcaoPagamento()
{
    LigarDocumentoCartao();
    // The fiscal printer out of paper: its own notice form on the operator's screen (a scripted
    // prompter, in tests, gets the same text as a message).
    DriverAmbiente::instancia().mensagemSemPapel = [] {
        if (dynamic_cast<WidgetPrompter *>(&PromptService::atual()))
            TfrmMensagemSemPapel::ExibirForm();
        else
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Impressora fiscal SEM PAPEL.\rPor favor, verifique a bobina da impressora "
                                                          "antes de continuar."));
    };
    // A text job written straight to a Daruma dual printer asks the printer first.
    Untfuncoes::registrarVerificacaoDual([] { return Untdarumaframework::DarF_Dual_VerificaStatus(); });
    // The receipts of a table or a tab card name its area, as the sale's module holds it.
    Untfuncoes::fontesCupom().areaMesa = [] { return mdMesa ? mdMesa->sMESA_AREA : QString(); };
    Untfuncoes::fontesCupom().areaCartao = [](QString &legenda, QString &area) {
        if (!mdCartao)
            return false;
        legenda = mdCartao->sCFG_CARAREALEGENDA;
        area = mdCartao->sVCA_AREA;
        return mdCartao->bCFG_CARAREA;
    };
    // Quantities show the decimals the store chose (3 until the settings are read).
    Untfuncoes::setQuantityDecimalsSource([] {
        return ModuloExiste() ? int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_QTDECASASDEC"), 3)) : 3;
    });
    // The product each sale mode is launching, for the typed-weight authorisation of its pad.
    TfrmTouchQTDE::Ganchos::instancia().ProdutoAtual = [](int TipoVenda) {
        switch (TipoVenda) {
        case tvDelivery:
            return mdDelivery ? mdDelivery->iPRO_CODIGO : 0;
        case tvMesa:
            return mdMesa ? mdMesa->iPRO_CODIGO : 0;
        case tvCartao:
            return mdCartao ? mdCartao->iPRO_CODIGO : 0;
        case tvManual:
            return mdManual ? mdManual->iPRO_CODIGO : 0;
        default:
            return 0;
        }
    };
}

void LigarModuloBalcaoPagamento(TMDCore &md)
{
    // A sale moved to another cash day: the module of its sale mode follows it.
    MDVenda(md).aoMudarControleVenda = [](int TipoVenda, const QDate &CAI_DATA, int VEN_CONTROLE) {
        auto seguir = [&](auto *modulo) {
            if (modulo) {
                modulo->dDataVenda = CAI_DATA;
                modulo->iVEN_CONTROLE = VEN_CONTROLE;
            }
        };
        switch (TipoVenda) {
        case tvDelivery:
            seguir(mdDelivery);
            break;
        case tvMesa:
            seguir(mdMesa);
            break;
        case tvCartao:
            seguir(mdCartao);
            break;
        default:
            break;
        }
    };
    // A closing a fall cut off once the coupon was closed: the stored sale is made effective.
    MDJournal(md).aoTratarControleOperacaoFinalizarVenda = [&md](const Untmd::tDadosControleOperacao &d, int, int) {
        return QuedaFinalizacao::ConcluirFinalizacao(md, d);
    };
}

} // namespace Shell
