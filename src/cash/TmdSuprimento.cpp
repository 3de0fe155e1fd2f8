#include "cash/TmdSuprimento.h"

#include "cash/ECFCaixa.h"
#include "cash/MovimentoCaixa.h"
#include "core/Titulos.h"
#include "core/TMDCore.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/TransacaoEscopo.h"
#include "core/journal/OperacaoJournal.h"
#include "core/settings/Untmd.h"
#include "printing/Untfuncoes_comprovantes.h"
#include "printing/Untfuncoes_gaveta.h"
#include "shell/access/TfrmAutorizar.h"

namespace {

using Avisos::aviso;

} // namespace

const Currency TmdSuprimento::vSUP_VALOR_MAXIMO = Currency(1000000);

TmdSuprimento::TmdSuprimento(TMDCore *md)
    : m_md(md ? *md : TMDCore::atual())
{
    fiscal = Untmd::gb_SuprFisc;
    IniciarLancamento();
}

TmdSuprimento::~TmdSuprimento() = default;

bool TmdSuprimento::ConsSuprimento(int Numero, Consulta &c)
{
    c = Consulta{};
    DataSetPtr ds;
    if (m_md.Consultar(QStringLiteral("SELECT CAI_ABERTURA, PDV_CODIGO, SUP_VALOR, SUP_HISTORICO, SUP_CANCELADO FROM SUPRIMENTO "
                                      "WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND SUP_CONTROLE = :N"),
                       ds, 1, {{"LOJ", m_md.iLojaPadrao}, {"DATA", m_md.dCAI_DATA}, {"N", Numero}})
            != TMDDatabase::rsOk
        || ds->IsEmpty())
        return false;
    c.CAI_ABERTURA = int(ds->FieldByName(QStringLiteral("CAI_ABERTURA")).asInteger());
    c.PDV_CODIGO = int(ds->FieldByName(QStringLiteral("PDV_CODIGO")).asInteger());
    c.SUP_VALOR = ds->FieldByName(QStringLiteral("SUP_VALOR")).asCurrency();
    c.SUP_HISTORICO = ds->FieldByName(QStringLiteral("SUP_HISTORICO")).asString();
    c.SUP_CANCELADO = ds->FieldByName(QStringLiteral("SUP_CANCELADO")).asString();
    return true;
}

bool TmdSuprimento::CancelarSuprimento(int Numero)
{
    if (m_md.ExecutarSQL(QStringLiteral("UPDATE SUPRIMENTO SET SUP_CANCELADO = 'S' WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                        "AND SUP_CONTROLE = :N"),
                         0, TMDDatabase::ibtPrincipal, {{"LOJ", m_md.iLojaPadrao}, {"DATA", m_md.dCAI_DATA}, {"N", Numero}})
        != TMDDatabase::rsOk)
        return false;
    if (m_trava)
        m_trava->confirmar();
    else
        m_md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
    m_trava.reset();
    return true;
}

void TmdSuprimento::IniciarLancamento()
{
    controle = 0;
    valor = Currency();
    historico.clear();
    cancelado = QStringLiteral("N");
    modo = B;
}

int TmdSuprimento::EntrarControle()
{
    rodape = QStringLiteral("<F2> Consulta");
    m_trava.reset();
    IniciarLancamento();
    return m_md.ExibirControleData(m_md.iLojaPadrao, m_md.dCAI_DATA, QStringLiteral("SUP_CONTROLE")) + 1;
}

TmdSuprimento::Analise TmdSuprimento::AnalisarControle(const QString &Texto, bool Perguntar)
{
    bool ok = false;
    const int numero = Texto.trimmed().toInt(&ok);
    if (!ok || numero <= 0) {
        aviso(QStringLiteral("Controle inválido."));
        controle = 0;
        return Analise::Invalido;
    }
    Consulta c;
    if (!ConsSuprimento(numero, c)) {
        controle = numero;
        valor = Currency();
        modo = I;
        rodape.clear();
        return Analise::Novo;
    }
    if (Perguntar
        && !Untfuncoes::Confirmar(QStringLiteral("Já existe suprimento com código de controle ") + QString::number(numero)
                                  + QStringLiteral(". Deseja visualizá-lo?")))
        return Analise::Recusado;
    if (c.PDV_CODIGO != m_md.iPDV_CODIGO) {
        aviso(QStringLiteral("Lançamento realizado em outro PDV."));
        return Analise::Recusado;
    }
    if (c.CAI_ABERTURA != m_md.iCAI_ABERTURA) {
        aviso(QStringLiteral("Lançamento realizado em outra abertura de caixa."));
        return Analise::Recusado;
    }
    auto trava = std::make_unique<TransacaoEscopo>(m_md, TMDDatabase::ibtPrincipal);
    if (!m_md.TravaRegistro(QStringLiteral("SUPRIMENTO"), QStringLiteral("SUP_CONTROLE = SUP_CONTROLE"),
                            QStringLiteral("LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA AND SUP_CONTROLE = :N"), true,
                            TMDDatabase::ibtPrincipal, {{"LOJ", m_md.iLojaPadrao}, {"DATA", m_md.dCAI_DATA}, {"N", numero}})) {
        IniciarLancamento();
        return Analise::Recusado;
    }
    m_trava = std::move(trava);
    controle = numero;
    historico = c.SUP_HISTORICO;
    valor = c.SUP_VALOR;
    cancelado = c.SUP_CANCELADO == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
    modo = A;
    rodape = cancelado == QLatin1String("S") ? QString() : QStringLiteral("<F6> Cancelar");
    return Analise::Existente;
}

bool TmdSuprimento::Finalizar(const QString &ModoGaveta)
{
    TMDCore &m = m_md;
    ultimaFalha = Falha::Nenhuma;
    if (modo != I)
        return false;
    if (historico.trimmed().isEmpty()) {
        aviso(QStringLiteral("Preencha o campo HISTÓRICO."));
        ultimaFalha = Falha::Historico;
        return false;
    }
    if (!(valor > Currency())) {
        aviso(QStringLiteral("Valor inválido."));
        valor = Currency();
        ultimaFalha = Falha::Valor;
        return false;
    }
    DataSetPtr ds;
    if (m.Consultar(QStringLiteral("SELECT COALESCE(SUM(SUP_VALOR), 0) AS TOTAL FROM SUPRIMENTO WHERE LOJ_CODIGO = :LOJ AND CAI_DATA = :DATA "
                                   "AND CAI_ABERTURA = :ABE AND PDV_CODIGO = :PDV AND SUP_CANCELADO = 'N'"),
                    ds, 3, {{"LOJ", m.iLojaPadrao}, {"DATA", m.dCAI_DATA}, {"ABE", m.iCAI_ABERTURA}, {"PDV", m.iPDV_CODIGO}})
        != TMDDatabase::rsOk) {
        ultimaFalha = Falha::Gravacao;
        return false;
    }
    const Currency jaSupridos = ds->FieldByName(QStringLiteral("TOTAL")).asCurrency();
    m.CancelarTransacao(3);
    if (jaSupridos + valor > vSUP_VALOR_MAXIMO) {
        aviso(QStringLiteral("Valor total de Suprimento nesta data ultrapassa o valor máximo permitido! Verifique."));
        valor = Currency();
        ultimaFalha = Falha::Maximo;
        return false;
    }
    if (!Untfuncoes::Confirmar(QStringLiteral("Confirma o suprimento de caixa?"))) {
        ultimaFalha = Falha::NaoConfirmado;
        return false;
    }
    MovimentoCaixa s;
    s.LOJ_CODIGO = m.iLojaPadrao;
    s.CAI_DATA = m.dCAI_DATA;
    s.CONTROLE = controle;
    s.CAI_ABERTURA = m.iCAI_ABERTURA;
    s.PDV_CODIGO = m.iPDV_CODIGO;
    s.HORA = m.HoraServidor();
    s.HISTORICO = historico.trimmed().toUpper().left(40);
    s.VALOR = valor;
    s.CF = fiscal;
    std::optional<OperacaoJournal> j;
    if (fiscal) {
        (void)Untfuncoes::TratarQuedaMovimentoCaixa(m, true);
        Untfuncoes::AbrirGaveta(ModoGaveta, true);
        ECFCaixa &ecf = ECFCaixa::atual();
        QString cooAntes, gnf;
        if (!ecf.NumeroCupom(cooAntes)) {
            ultimaFalha = Falha::Impressora;
            return false;
        }
        (void)ecf.NumeroGNF(gnf);
        if (m.ExisteControleOperacao()) {
            const QString guardado = m.ArquivarControleOperacao();
            m.GravarLogPDVTXT(QStringLiteral("SUPRIMENTO"), QStringLiteral("Controle de Operação anterior guardado em: ") + guardado);
        }
        j.emplace(m, EtapaSuprimento, m.iLojaPadrao, m.dCAI_DATA);
        j->definir(QStringLiteral("PDV"), QString::number(s.PDV_CODIGO));
        j->definir(QStringLiteral("CAI_ABERTURA"), QString::number(s.CAI_ABERTURA));
        j->definir(QStringLiteral("CONTROLE"), QString::number(s.CONTROLE));
        j->definir(QStringLiteral("HORA"), s.HORA.toString(QStringLiteral("HH:mm:ss")));
        j->definir(QStringLiteral("HISTORICO"), s.HISTORICO);
        j->definir(QStringLiteral("VALOR"), s.VALOR.toString());
                QString vendaBruta; // a cross-check for the recovery, where the printer tells it
        if (!ecf.VendaBruta(vendaBruta))
            vendaBruta.clear();
        j->documentos({cooAntes, gnf, vendaBruta}, {QStringLiteral("Suprimento")});
        j->registro(QStringLiteral("Suprimento"), QStringLiteral("CN"));
        if (!j->registrar()) {
            ultimaFalha = Falha::Impressora;
            return false;
        }
        PontoQueda::Marcar("suprimento.intencao");
        if (!ecf.Suprimento(valor.format(QStringLiteral("#########0.00")), QStringLiteral("DINHEIRO"), s.COO)) {
            QString agora;
            RecuperacaoJournal::Situacao sit;
            if (ecf.NumeroCupom(agora) && RecuperacaoJournal::Comparar(j->dados(), agora, sit) && sit.impressos.isEmpty())
                j->concluir();
            else
                m.GravarLogPDVTXT(QStringLiteral("SUPRIMENTO"),
                                  QStringLiteral("Falha na impressora durante o suprimento; o Controle de Operação fica para a recuperação."));
            ultimaFalha = Falha::Impressora;
            return false;
        }
        PontoQueda::Marcar("suprimento.impressa");
        // The recovery finds the row by the document's number: the one after the COO read before.
        s.COO = QString::number(cooAntes.toInt() + 1);
    }
    const int numero = MovimentoCaixaDados::GravarSuprimento(m, s);
    if (numero < 0) {
        ultimaFalha = Falha::Gravacao;
        if (fiscal)
            aviso(QStringLiteral("O suprimento foi impresso mas não pôde ser gravado. Ele será gravado ao reiniciar o sistema."));
        else
            aviso(QStringLiteral("Não foi possível gravar o suprimento."));
        if (fiscal)
            IniciarLancamento();
        return false;
    }
    ultimoGravado = numero;
    if (j) {
        PontoQueda::Marcar("suprimento.gravada");
        j->concluir();
    } else {
        Untfuncoes::ImprimirSuprimento(numero, s.HISTORICO, s.VALOR);
    }
    IniciarLancamento();
    return true;
}

bool TmdSuprimento::Estornar(bool Touch)
{
    if (modo != A || cancelado == QLatin1String("S") || !m_trava)
        return false;
    if (!Untfuncoes::Confirmar(Touch ? QStringLiteral("Cancela o suprimento de caixa?")
                                     : QStringLiteral("Deseja realmente estornar este lançamento?")))
        return false;
    if (m_md.LerConfiguracao(QStringLiteral("CFG_AUTCANCSUPRIM")) == QLatin1String("S")) {
        QString usuario;
        if (!(Touch ? TfrmTouchAutorizar::ExibirForm(usuario, QString()) : TfrmAutorizar::ExibirForm(usuario)))
            return false;
    }
    if (!CancelarSuprimento(controle))
        return false;
    IniciarLancamento();
    return true;
}

void TmdSuprimento::Cancelar()
{
    m_trava.reset();
    IniciarLancamento();
}
