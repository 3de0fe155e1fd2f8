#include "sale/finalize/ValidacaoContraVale.h"

#include "core/Autorizacao.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/finalize/TMDTicket.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/TMDVenda.h"

namespace {
using Avisos::aviso;
} // namespace

ValidacaoContraVale::ValidacaoContraVale(Currency Valor, const QString &CVRecebido, bool touch)
    : m_valor(Valor), m_recebidos(CVRecebido), m_touch(touch)
{
}

bool ValidacaoContraVale::Abrir()
{
    m_codigo = 0;
    if (m_valor <= Currency()) {
        aviso(QStringLiteral("O valor do contra-vale deve ser maior que zero."));
        return false;
    }
    TMDCore &md = ModuloAtual();
    const SqlParams loja{{"LOJ", MDIdentity(md).iLojaPadrao}};
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT CVA_CODIGO, CVA_VALOR, CVA_SITUACAO FROM CONTRAVALE WHERE LOJ_CODIGO = :LOJ"),
                     ds, TMDDatabase::ibtAuxiliar, loja)
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next())
        m_vales.insert(int(ds->FieldByName(QStringLiteral("CVA_CODIGO")).asInteger()),
                       {ds->FieldByName(QStringLiteral("CVA_VALOR")).asCurrency(),
                        ds->FieldByName(QStringLiteral("CVA_SITUACAO")).asString().trimmed().toUpper()});
    for (auto [tabela, conjunto] : {std::pair{QStringLiteral("RELVENDAFINALCVALE"), &m_recebidosVenda},
                                    std::pair{QStringLiteral("RELVENDACLIENTEPAGTOFINALCV"), &m_recebidosConta}}) {
        // The table names are fixed here, never taken from input.
        if (MDDatabase(md).Consultar(QStringLiteral("SELECT CVA_CODIGO FROM ") + tabela + QStringLiteral(" WHERE LOJ_CODIGO = :LOJ"), ds,
                         TMDDatabase::ibtAuxiliar, loja)
            != TMDDatabase::rsOk)
            return false;
        for (ds->First(); !ds->Eof(); ds->Next())
            conjunto->insert(int(ds->FieldByName(QStringLiteral("CVA_CODIGO")).asInteger()));
    }
    return true;
}

bool ValidacaoContraVale::lancadoNestaVenda(int numero) const
{
    TMDCore &md = ModuloAtual();
    ClientDataSet &rel = MDVenda(md).cdsRelVendaFinalCVale;
    if (MDVenda(md).cdsVendaFinal.Active() && rel.Active()) {
        const qint64 marca = rel.Bookmark();
        bool achou = false;
        for (rel.First(); !rel.Eof() && !achou; rel.Next())
            achou = rel.FieldByName(QStringLiteral("CVA_CODIGO")).asInteger() == numero;
        (void)rel.GotoBookmark(marca); // only the position of a read-only walk
        if (achou)
            return true;
    }
    return m_recebidos.contains(QLatin1Char('[') + QString::number(numero) + QLatin1Char(']'));
}

ValidacaoContraVale::Resultado ValidacaoContraVale::Confirmar(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        aviso(QStringLiteral("Preencha o campo NÚMERO."));
        return Resultado::CampoSelecionado;
    }
    bool ok = false;
    const int numero = t.toInt(&ok);
    if (!ok) {
        aviso(QStringLiteral("Número inválido."));
        return Resultado::CampoEsvaziado;
    }
    const QString aceitar = QStringLiteral("Deseja aceitá-lo mesmo assim?");
    QString pergunta;
    const auto vale = m_vales.constFind(numero);
    if (vale == m_vales.cend())
        pergunta = QStringLiteral("Contra-vale não encontrado. ") + aceitar;
    else if (vale->situacao == QLatin1String("C"))
        pergunta = QStringLiteral("Contra-vale CANCELADO.\n") + aceitar;
    else if (vale->situacao == QLatin1String("R"))
        pergunta = QStringLiteral("Contra-vale já RECEBIDO.\n") + aceitar;
    else if (vale->valor != m_valor)
        pergunta = QStringLiteral("O valor não confere.\n") + aceitar;
    else if (m_recebidosVenda.contains(numero) || m_recebidosConta.contains(numero))
        pergunta = QStringLiteral("Contra-vale já RECEBIDO.\n") + aceitar;
    else if (lancadoNestaVenda(numero)) {
        aviso(QStringLiteral("Contra-Vale já lançado nesta venda."));
        return Resultado::Permanece;
    }
    if (!pergunta.isEmpty()) {
        if (!Untfuncoes::Confirmar(pergunta))
            return Resultado::Permanece;
        QString supervisor;
        if (!Autorizacao::Solicitar(QStringLiteral("Autorização"), m_touch ? QString() : QStringLiteral("Contra-vale"),
                                    m_touch, supervisor))
            return Resultado::Permanece;
    }
    m_codigo = numero;
    return Resultado::Aceito;
}

ValidacaoTicket::ValidacaoTicket(Currency Valor, int VAL_CODIGO) : m_valor(Valor)
{
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT VAL_CODIGO, VAL_LEGENDATICKET, VAL_TAMANHOTICKET, VAL_USUARIO, VAL_SENHA "
                                     "FROM CADVALIDACAOTICKET WHERE VAL_CODIGO = :VAL AND VAL_ATIVO = 'S' ORDER BY VAL_CODIGO"),
                      ds, TMDDatabase::ibtAuxiliar, {{"VAL", VAL_CODIGO}})
            != TMDDatabase::rsOk
        || ds->Eof())
        return;
    m_servico.VAL_CODIGO = int(ds->FieldByName(QStringLiteral("VAL_CODIGO")).asInteger());
    m_servico.VAL_LEGENDATICKET = ds->FieldByName(QStringLiteral("VAL_LEGENDATICKET")).asString().trimmed();
    m_servico.VAL_TAMANHOTICKET = int(ds->FieldByName(QStringLiteral("VAL_TAMANHOTICKET")).asInteger());
    m_servico.VAL_USUARIO = ds->FieldByName(QStringLiteral("VAL_USUARIO")).asString();
    // The password is stored under the secrets' key, as the store keeps its other secrets.
    m_servico.VAL_SENHA = TMDTicket::SenhaServico(ModuloAtual(), m_servico.VAL_CODIGO, ds->FieldByName(QStringLiteral("VAL_SENHA")).asString());
}

bool ValidacaoTicket::Confirmar(const QString &ticket)
{
    if (ticket.trimmed().isEmpty()) {
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Preencha o campo TICKET."));
        return false;
    }
    QString resposta;
    if (TMDTicket::ValidarTicket(m_servico.VAL_USUARIO, m_servico.VAL_SENHA, ticket, m_valor, resposta)) {
        m_ticket = ticket;
        return true;
    }
    m_ticket.clear();
    Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), resposta);
    return false;
}
