#include "sale/delivery/StatusPedidoDelivery.h"

#include "core/TMDIdentity.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/counters/TMDCounters.h"
#include "core/db/TMDDatabase.h"
#include "core/settings/TMDSettings.h"
#include "sale/delivery/RegrasDelivery.h"

namespace StatusPedidoDelivery {

namespace {

int layout()
{
    return int(MDSettings->LerConfiguracaoInt(QStringLiteral("CFG_CALLTIPOLAYOUT")));
}

bool plataforma()
{
    return MDSettings->LerConfiguracao(QStringLiteral("CFG_ZUNTFOODAPP")) == QLatin1String("S");
}

// The store's observation text of that description: its code, inserted under the next counter
// value when missing; -1 when it could not be stored.
int codigoObservacao(const QString &texto, bool importado, const QString &codigoCallCenter)
{
    const int loja = MDIdentity->iLojaPadrao;
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT COP_CODIGO FROM CALLOBSERVACAOSTATUSPEDIDO WHERE LOJ_CODIGO = :LOJ AND "
                                             "COP_DESCRICAO = :DESC"),
                              ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}, {"DESC", texto}})
        != TMDDatabase::rsOk)
        return -1;
    if (!ds->IsEmpty())
        return int(ds->FieldByName(QStringLiteral("COP_CODIGO")).asInteger());
    const int codigo = MDCounters->GerarControle(loja, QStringLiteral("COP_CODIGO"));
    if (codigo <= 0)
        return -1;
    if (MDDatabase->ExecutarSQL(QStringLiteral("INSERT INTO CALLOBSERVACAOSTATUSPEDIDO (LOJ_CODIGO, COP_CODIGO, COP_DESCRICAO, COP_ATIVO, "
                                               "COP_IMPORTADO, COP_CODIGOCALLCENTER) VALUES (:LOJ, :COD, :DESC, 'S', :IMP, :CC)"),
                                3, TMDDatabase::ibtAuxiliar,
                                {{"LOJ", loja},
                                 {"COD", codigo},
                                 {"DESC", texto},
                                 {"IMP", importado ? QStringLiteral("S") : QStringLiteral("N")},
                                 {"CC", codigoCallCenter.isEmpty() ? SqlValue() : SqlValue(codigoCallCenter)}})
        != TMDDatabase::rsOk)
        return -1;
    return codigo;
}

} // namespace

bool CarregarOpcoes(std::vector<Opcao> &opcoes, int &atual)
{
    opcoes.clear();
    atual = -1;
    const int loja = MDIdentity->iLojaPadrao;
    DataSetPtr ds;
    if (layout() != 2 && !plataforma()) {
        if (layout() != 3)
            return true;
        // The call centre's reasons, "ENTREGUE" always among them.
        if (MDDatabase->ExecutarSQL(QStringLiteral("UPDATE CALLOBSERVACAOSTATUSPEDIDO SET COP_ATIVO = 'S', COP_IMPORTADO = 'S' WHERE "
                                                   "LOJ_CODIGO = :LOJ AND COP_DESCRICAO = 'ENTREGUE'"),
                                    3, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
                != TMDDatabase::rsOk
            || codigoObservacao(QStringLiteral("ENTREGUE"), true, {}) < 0)
            return false;
        if (MDDatabase->Consultar(QStringLiteral("SELECT COP_CODIGO, COP_DESCRICAO, COP_CODIGOCALLCENTER FROM CALLOBSERVACAOSTATUSPEDIDO "
                                                 "WHERE LOJ_CODIGO = :LOJ AND COP_ATIVO = 'S' AND COP_IMPORTADO = 'S' ORDER BY "
                                                 "COP_CODIGOCALLCENTER"),
                                  ds, TMDDatabase::ibtAuxiliar, {{"LOJ", loja}})
            != TMDDatabase::rsOk)
            return false;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            Opcao o;
            o.CODIGO = int(ds->FieldByName(QStringLiteral("COP_CODIGO")).asInteger());
            o.CODIGO_AUX = ds->FieldByName(QStringLiteral("COP_CODIGOCALLCENTER")).asString().trimmed();
            const QString desc = ds->FieldByName(QStringLiteral("COP_DESCRICAO")).asString().trimmed();
            o.DESCRICAO = o.CODIGO_AUX.isEmpty() ? desc : o.CODIGO_AUX + QStringLiteral(" - ") + desc;
            opcoes.push_back(o);
        }
        atual = opcoes.empty() ? -1 : 0;
        return true;
    }
    QString sql = QStringLiteral("SELECT CRP_CODIGO, CRP_DESCRICAO, CRP_OBSOBRIGATORIA FROM CALLRETORNOSTATUSPEDIDO WHERE LOJ_CODIGO = :LOJ "
                                 "AND CAC_CODIGO = :CANAL");
    if (plataforma())
        sql += QStringLiteral(" AND CRP_CODIGO IN (4, 7)");
    if (MDDatabase->Consultar(sql + QStringLiteral(" ORDER BY CRP_CODIGO"), ds, TMDDatabase::ibtAuxiliar,
                              {{"LOJ", loja}, {"CANAL", plataforma() ? 4 : 1}})
        != TMDDatabase::rsOk)
        return false;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        Opcao o;
        o.CODIGO = int(ds->FieldByName(QStringLiteral("CRP_CODIGO")).asInteger());
        o.DESCRICAO = QString::number(o.CODIGO) + QStringLiteral(" - ") + ds->FieldByName(QStringLiteral("CRP_DESCRICAO")).asString().trimmed();
        o.OBSOBRIGATORIA = ds->FieldByName(QStringLiteral("CRP_OBSOBRIGATORIA")).asString() == QLatin1String("S");
        if (o.CODIGO == 1)
            atual = int(opcoes.size());
        opcoes.push_back(o);
    }
    if (atual < 0 && !opcoes.empty())
        atual = 0;
    return true;
}

bool ObservacaoLiberada(const Opcao *opcao)
{
    return !opcao || opcao->CODIGO != 1;
}

bool Confirmar(const Opcao *opcao, QString &Observacao, int &Cop_Codigo)
{
    Cop_Codigo = 0;
    const bool texto = layout() == 2 || plataforma();
    if (texto) {
        Observacao = Observacao.trimmed();
        if (Observacao.isEmpty() && opcao && opcao->OBSOBRIGATORIA && ObservacaoLiberada(opcao)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("É necessário uma observação."));
            return false;
        }
    }
    if (layout() == 2) {
        if (opcao && opcao->CODIGO == 1)
            Observacao = MDDatabase->HoraServidor().toString(QStringLiteral("HH:mm:ss"));
        if (!Observacao.isEmpty()) {
            const int codigo = codigoObservacao(Observacao, false, {});
            if (codigo < 0)
                return false;
            Cop_Codigo = codigo;
        }
    }
    return true;
}

} // namespace StatusPedidoDelivery
