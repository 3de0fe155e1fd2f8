// Payment rows of the open sale.
#include "sale/finalize/TmdVendaFinal.h"

#include "core/Untfuncoes_dialog.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/db/TMDDatabase.h"
#include "sale/model/TMDVenda.h"

#include <QSet>

TmdVendaFinal mdVendaFinal;

void TmdVendaFinal::ApagarVendaFinal(int /*VEN_CONTROLE*/)
{
    ClientDataSet &f = MDVenda->cdsVendaFinal;
    if (f.Active()) {
        f.First();
        while (!f.Eof())
            MDVenda->ExcluirVendaFinal(); // the row and its voucher, cheque, currency and ticket rows
    }
    ClientDataSet &t = MDVenda->cdsVendaFinalTEF;
    if (t.Active()) {
        t.First();
        while (!t.Eof())
            t.Delete();
    }
}

void TmdVendaFinal::ApagarFinZerado(int /*VEN_CONTROLE*/)
{
    ClientDataSet &f = MDVenda->cdsVendaFinal;
    if (!f.Active())
        return;
    f.First();
    while (!f.Eof()) {
        if (!f.FieldByName(QStringLiteral("VFI_VALOR")).asCurrency().isZero())
            f.Next();
        else
            MDVenda->ExcluirVendaFinal();
    }
}

bool TmdVendaFinal::InserirFinalizadores(int /*VEN_CONTROLE*/, int VFI_NUMFINA, const QString &Filtro)
{
    // The filter is a list of codes: each is read as a number and compared here, never pasted
    // into the statement.
    QSet<int> fora;
    for (const QString &parte : Filtro.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int codigo = parte.trimmed().toInt(&ok);
        if (!ok) {
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"),
                                 QStringLiteral("Filtro de finalizadores inválido: ") + Filtro);
            return false;
        }
        fora.insert(codigo);
    }
    DataSetPtr ds;
    if (MDDatabase->Consultar(QStringLiteral("SELECT FIN_CODIGO, FIN_NOME FROM CADFINALIZADOR "
                                     "WHERE LOJ_CODIGO = :LOJ AND FIN_ATIVO = 'S' ORDER BY FIN_CODIGO"),
                      ds, TMDDatabase::ibtAuxiliar, {{"LOJ", MDIdentity->iLojaPadrao}})
        != TMDDatabase::rsOk)
        return false;
    ClientDataSet &f = MDVenda->cdsVendaFinal;
    ClientDataSet &venda = MDVenda->cdsVenda;
    int numero = VFI_NUMFINA;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int codigo = int(ds->FieldByName(QStringLiteral("FIN_CODIGO")).asInteger());
        if (fora.contains(codigo))
            continue;
        f.Append();
        for (const char *c : {"LOJ_CODIGO", "CAI_DATA", "VEN_CONTROLE"})
            f.setValue(QString::fromLatin1(c), venda.FieldByName(QString::fromLatin1(c)));
        f.setValue(QStringLiteral("VFI_NUMFINA"), numero++);
        f.setValue(QStringLiteral("FIN_CODIGO"), codigo);
        f.setValue(QStringLiteral("FIN_NOME"), ds->FieldByName(QStringLiteral("FIN_NOME")));
        f.setValue(QStringLiteral("VFI_VALOR"), Currency());
        f.Post();
    }
    return true;
}

void TmdVendaFinal::VerificarObterHoraFimProducao()
{
    TMDCore &md = ModuloAtual();
    ClientDataSet &itensVenda = MDVenda(md).cdsVendaItem;
    const QDate data = MDVenda(md).cdsVenda.FieldByName(QStringLiteral("CAI_DATA")).asDate();
    const int controle = int(MDVenda(md).cdsVenda.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger());
    const SqlParams chave{{"LOJ", MDIdentity(md).iLojaPadrao}, {"DATA", data}, {"VEN", controle}};
    // The items launched in this sale and not yet stored are rows of the open sale only: the
    // table cannot see them, and they are stored with the sale after this call.
    auto semHoraPendente = [&itensVenda]() {
        return itensVenda.updateStatus() == ClientDataSet::UpdateStatus::Inserted
               && itensVenda.FieldByName(QStringLiteral("VIT_HRPRODUCAOFIM")).isNull();
    };
    bool pendentes = false;
    if (itensVenda.Active()) {
        const qint64 marca = itensVenda.Bookmark();
        for (itensVenda.First(); !itensVenda.Eof() && !pendentes; itensVenda.Next())
            pendentes = semHoraPendente();
        itensVenda.GotoBookmark(marca);
    }
    // Everything runs in the transaction the closing stores the sale in (the main component):
    // the stored items take their end time with the sale, or lose it with it, and no other
    // component keeps their rows locked while the sale is written.
    DataSetPtr itens;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT FIRST 1 VEN_CONTROLE FROM VENDAITEM WHERE LOJ_CODIGO = :LOJ "
                                    "AND VEN_CONTROLE = :VEN AND CAI_DATA = :DATA AND VIT_HRPRODUCAOFIM IS NULL"),
                     itens, TMDDatabase::ibtPrincipal, chave)
        != TMDDatabase::rsOk)
        return;
    const bool gravados = !itens->Eof();
    if (!gravados && !pendentes)
        return;
    DataSetPtr pre;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT PVI_HRPRODUCAOFIM FROM PREVENDAITEM WHERE LOJ_CODIGO = :LOJ "
                                    "AND PRV_CONTROLE = :PRV AND PVI_HRPRODUCAOFIM IS NOT NULL"),
                     pre, TMDDatabase::ibtPrincipal, {{"LOJ", MDIdentity(md).iLojaPadrao}, {"PRV", controle}})
            != TMDDatabase::rsOk
        || pre->Eof())
        return;
    const SqlValue hora = pre->FieldByName(QStringLiteral("PVI_HRPRODUCAOFIM"));
    // Not started nor committed here: a failure is shown and logged by ExecutarSQL, and the
    // items keep no end time.
    if (gravados)
        (void)MDDatabase(md).ExecutarSQL(QStringLiteral("UPDATE VENDAITEM SET VIT_HRPRODUCAOFIM = :HORA WHERE LOJ_CODIGO = :LOJ "
                                            "AND CAI_DATA = :DATA AND VEN_CONTROLE = :VEN AND VIT_HRPRODUCAOFIM IS NULL"),
                             0, TMDDatabase::ibtPrincipal,
                             {{"HORA", hora}, {"LOJ", MDIdentity(md).iLojaPadrao}, {"DATA", data}, {"VEN", controle}});
    // The stored rows are left as the table has them (the kitchen may have ended some since they
    // were read): only the rows still to be stored are given the time here.
    if (pendentes) {
        const qint64 marca = itensVenda.Bookmark();
        for (itensVenda.First(); !itensVenda.Eof(); itensVenda.Next())
            if (semHoraPendente()) {
                itensVenda.Edit();
                itensVenda.setValue(QStringLiteral("VIT_HRPRODUCAOFIM"), hora);
                itensVenda.Post();
            }
        itensVenda.GotoBookmark(marca);
    }
}
