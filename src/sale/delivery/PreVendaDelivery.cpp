#include "sale/delivery/PreVendaDelivery.h"

#include "sale/delivery/TmdDelivery.h"
#include "sale/model/DestinoPreVenda.h"
#include "sale/model/TiposVenda.h"

namespace PreVendaDelivery {

namespace {

// The items are stored with the order under its sale; the order screens rebuild their receipt
// from the items once the import ends, so no receipt is written item by item.
class DestinoDelivery final : public DestinoPreVenda
{
public:
    DestinoDelivery(TmdDelivery &d, const QString &ModoVenda) : m_d(d), m_modo(ModoVenda) {}
    int TipoVenda() const override { return tvDelivery; }
    bool SistemaECF() const override { return m_d.bSistemaECF; }
    QDate DataItem() const override { return m_d.dDataVenda; }
    bool Abrir() override
    {
        if (!m_d.bVendaAberta && !m_d.NovaVenda(m_modo))
            return false;
        return m_d.iVEN_CONTROLE > 0 && m_d.iVDE_NUMPEDIDO > 0;
    }
    int VEN_CONTROLE() const override { return m_d.iVEN_CONTROLE; }
    int &VIT_NUMLANCTO() override { return m_d.iVIT_NUMLANCTO; }
    int &VIT_NUMLANCTOF() override { return m_d.iVIT_NUMLANCTOF; }
    Currency &vTotBruto() override { return m_d.vTotBruto; }

private:
    TmdDelivery &m_d;
    QString m_modo;
};

} // namespace

void Registrar()
{
    GanchosPreVenda::instancia().DestinoDelivery = [](const QString &ModoVenda) -> std::unique_ptr<DestinoPreVenda> {
        return std::make_unique<DestinoDelivery>(TmdDelivery::criar(), ModoVenda);
    };
}

} // namespace PreVendaDelivery
