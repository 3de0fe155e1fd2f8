/*
 * Extends the one-printer terminal to several makers. SetUp installs the facade's services and
 * loads the other drivers' libraries from the simulator's folder; after that, novaImpressora picks
 * the model a test works on, resets it and registers it, and may be called again for the next
 * maker. It must come before work through the facade, as it sets the terminal's model and the
 * control entry.
 */
#include "ModelosSimulados.h"

#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/drivers/Untdarumaframework.h"
#include "fiscal/ecf/drivers/Untdataregis.h"
#include "fiscal/ecf/drivers/Untelgin.h"
#include "fiscal/ecf/drivers/Untepson.h"
#include "fiscal/ecf/drivers/Untsweda.h"
#include "sale/model/TMD.h"

#include <QFile>

void ImpressorasTeste::SetUp()
{
    EcfTeste::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // libraries would be loaded on a half-built terminal.
    if (HasFatalFailure())
        return;
    Untecf::InstalarServicosECF();
    ASSERT_TRUE(Untdarumaframework::CarregarBiblioteca(SimuladorECF::pastaPlataforma()));
    ASSERT_TRUE(Untsweda::CarregarBiblioteca(SimuladorECF::pastaPlataforma()));
    ASSERT_TRUE(Untelgin::CarregarBiblioteca(SimuladorECF::pastaPlataforma()));
    ASSERT_TRUE(Untepson::CarregarBiblioteca(SimuladorECF::pastaPlataforma()));
    ASSERT_TRUE(Untdataregis::CarregarBiblioteca(SimuladorECF::pastaPlataforma()));
}

void ImpressorasTeste::novaImpressora(const Modelo &m)
{
    md->iECF = m.codigo;
    controle = controleDe(m);
    // The entry is found only in a library that is already loaded, so null here means that SetUp
    // did not load this maker's.
    ASSERT_NE(controle, nullptr) << m.biblioteca;
    ASSERT_EQ(controle("apagar", ""), 1);
    ASSERT_EQ(controle("relogio_parado", relogio.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1().constData()), 1);
    if (m.codigo == 6) {
        // the Dataregis library works on the channel that opening the port starts
        ASSERT_TRUE(Untecf::EcfAbrirPorta(m.codigo));
    }
    QString serie, gt;
    ASSERT_TRUE(Untecf::NumeroSerie(m.codigo, serie, false)) << logDe(m).toStdString();
    ASSERT_TRUE(Untecf::NumeroGT(m.codigo, gt));
    // The values come from the printer just reset, so the registration matches its new identity.
    registrar(serie.trimmed(), Untecf::FormatarGT(gt));
}

QString ImpressorasTeste::logDe(const Modelo &m)
{
    QFile f(md->ArquivoLogECF(QString::fromLatin1(m.fabricante).toUpper(), QDate::currentDate()));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).right(4000) : QString();
}

QString ImpressorasTeste::bobina(const Modelo &m)
{
    QFile f(QDir(pasta.path()).filePath(QLatin1String(m.fabricante) + QStringLiteral("-bobina.txt")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
