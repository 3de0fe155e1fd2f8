// The fee column and settings of the delivery, table and tab-card sales.
#include "sale/finalize/ModoVendaTaxa.h"

#include "core/ParteAtual.h"
#include "core/settings/TMDSettings.h"
#include "sale/model/TMDVenda.h"

namespace {

// The names that differ by sale type: the fee kind setting, the fee product setting and the fee
// column. They point to string literals, which live as long as the program.
struct Chaves
{
    const char *tipo, *produto, *campo;
};

Chaves chaves(int tipo)
{
    // The default branch serves type 4: DoTipo is the way to build the class and lets just 2, 3
    // and 4 through.
    switch (tipo) {
    case 2: return {"CFG_DELTIPOTXENTREGA", "CFG_DELPROCODTXENTREGA", "VDE_VLRTXENTR"};
    case 3: return {"CFG_MESTIPOTXSERVICO", "CFG_MESPROCODTXSERVICO", "VME_VLRTXSERV"};
    default: return {"CFG_CARTIPOTXSERVICO", "CFG_CARPROCODTXSERVICO", "VCA_VLRTXSERV"};
    }
}

// The largest value of an item column over every item of the open sale, cancelled ones too.
int maiorItem(const char *coluna)
{
    ClientDataSet &it = MDVenda->cdsVendaItem;
    if (!it.Active())
        return 0;
    // Filter and position are saved because the scan needs the unfiltered set; with a filter on, a
    // hidden item's number could be given out twice.
    const bool filtrado = it.Filtered();
    const qint64 marca = it.Bookmark();
    it.setFiltered(false);
    int maior = 0;
    for (it.First(); !it.Eof(); it.Next())
        maior = std::max(maior, int(it.FieldByName(QString::fromLatin1(coluna)).asInteger()));
    // The filter returns before the bookmark, so the position is sought among the rows the user of
    // the set sees; if it cannot be found, the first row is taken.
    it.setFiltered(filtrado);
    if (marca < 0 || !it.GotoBookmark(marca))
        it.First();
    return maior;
}

} // namespace

std::optional<ModoVendaTaxa> ModoVendaTaxa::DoTipo(int TipoVenda)
{
    if (TipoVenda < 2 || TipoVenda > 4)
        return std::nullopt;
    return ModoVendaTaxa(TipoVenda);
}

QString ModoVendaTaxa::TipoTaxa() const { return MDSettings->LerConfiguracao(QString::fromLatin1(chaves(m_tipo).tipo)); }

int ModoVendaTaxa::ProdutoTaxa() const
{
    return int(MDSettings->LerConfiguracaoInt(QString::fromLatin1(chaves(m_tipo).produto)));
}

QString ModoVendaTaxa::CampoTaxa() const { return QString::fromLatin1(chaves(m_tipo).campo); }

QString ModoVendaTaxa::NomeTaxa() const { return m_tipo == 2 ? QStringLiteral("Entrega") : QStringLiteral("Serviço"); }

ClientDataSet &ModoVendaTaxa::linha() const
{
    TMDCore &md = ModuloAtual();
    return m_tipo == 2 ? MDVenda(md).cdsVendaDelivery : m_tipo == 3 ? MDVenda(md).cdsVendaMesa : MDVenda(md).cdsVendaCartao;
}

bool ModoVendaTaxa::TemLinha() const
{
    const ClientDataSet &l = linha();
    return l.Active() && !l.IsEmpty() && l.hasField(CampoTaxa());
}

Currency ModoVendaTaxa::Taxa() const { return TemLinha() ? linha().FieldByName(CampoTaxa()).asCurrency() : Currency(); }

// Without a loaded mode row nothing is written and the caller is not told; TemLinha answers that
// beforehand.
void ModoVendaTaxa::DefinirTaxa(Currency valor, bool vazia)
{
    if (!TemLinha())
        return;
    ClientDataSet &l = linha();
    l.Edit();
    l.setValue(CampoTaxa(), vazia ? SqlValue() : SqlValue(valor));
    l.Post();
}

// Items numbered 1, 2 and 5 give 6: gaps are not refilled. A closed item set counts as 0 and gives
// 1.
int ModoVendaTaxa::ProximoLancto() { return maiorItem("VIT_NUMLANCTO") + 1; }

int ModoVendaTaxa::ProximoLanctoF() { return maiorItem("VIT_NUMLANCTOF") + 1; }

int ModoVendaTaxa::Garcom() const
{
    if (m_tipo != 3)
        return 0;
    TMDCore &md = ModuloAtual();
    const ClientDataSet &v = MDVenda(md).cdsVenda;
    return MDVenda(md).UltimoGarcom(v.FieldByName(QStringLiteral("CAI_DATA")).asDate(),
                           int(v.FieldByName(QStringLiteral("VEN_CONTROLE")).asInteger()));
}
