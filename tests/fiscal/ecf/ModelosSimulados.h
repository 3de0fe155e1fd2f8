#pragma once
// The makers' printers the simulator plays, for the tests that run the same work through the
// facade on each of them, and the operator's notices of the drivers' recoveries.
#include "EcfTeste.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untecf_tipos.h"
#include "support/ScriptedPrompter.h"
#include "support/SimuladorECF.h"

#include <QDateTime>
#include <QDir>
#include <QString>

#include <dlfcn.h>
#include <functional>
#include <string>

struct Modelo
{
    int codigo;
    const char *fabricante;  // the simulator's file prefix
    const char *biblioteca;  // the library's file
    // the facade reads its counters and identity (the restaurant printer's it answers unread)
    bool contadores = true;
};

// SimECF_Controle of that maker's library, once the driver has loaded it; null before.
inline SimuladorECF::Controle controleDe(const Modelo &m)
{
    const QByteArray caminho = QDir(SimuladorECF::pastaPlataforma()).filePath(QLatin1String(m.biblioteca)).toLocal8Bit();
    void *h = dlopen(caminho.constData(), RTLD_NOW | RTLD_NOLOAD);
    return h ? reinterpret_cast<SimuladorECF::Controle>(dlsym(h, "SimECF_Controle")) : nullptr;
}

// A cash payment of the coupon closing.
inline tFinalizadores dinheiro(int reais)
{
    tFinalizadores p;
    p.VFI_NUMFINA = 1;
    p.Codigo = 1;
    p.Nome = QStringLiteral("DINHEIRO");
    p.ECF_DESCRICAO = QStringLiteral("Dinheiro");
    p.Valor = Currency(reais);
    return p;
}

inline const QString kDesligada = QStringLiteral("Impressora fiscal desligada ou off-line (erro de comunicação). Por "
                                                 "favor, verifique se ela está ligada, on-line e o cabo de dados dela.");
inline const QString kAguarde = QStringLiteral("Aguarde, verificando a impressora...");
inline const QString kSemPapel = QStringLiteral("Impressora fiscal SEM PAPEL.\rPor favor, verifique a bobina da "
                                                "impressora antes de continuar.");

// A printer condition switched on for one operation: `chave`=`valor` on the simulator (none when
// `chave` is null), undone during the driver's wait of `esperaQueResolve` milliseconds (paper
// back, printer on-line again), with the operator's notices `mensagens` expected in order.
// Answers the operation's result; afterwards the waits are instant again.
inline bool comCondicao(ScriptedPrompter &prompter, SimuladorECF::Controle controle, const char *chave,
                        const char *valor, int esperaQueResolve, const QStringList &mensagens,
                        const std::function<bool()> &operacao)
{
    prompter.limpar();
    for (const QString &t : mensagens)
        prompter.esperarMensagem(t);
    if (chave) {
        EXPECT_EQ(controle(chave, valor), 1) << chave;
    }
    const std::string c = chave ? chave : "";
    DriverAmbiente::instancia().dormir = [&](int ms) {
        if (ms == esperaQueResolve)
            controle(c.c_str(), c == "papel" ? "normal" : "1");
    };
    const bool r = operacao();
    EXPECT_TRUE(prompter.semRespostasPendentes()) << prompter.textos().join('|').toStdString();
    prompter.limpar();
    DriverAmbiente::instancia().dormir = [](int) {};
    return r;
}

// A terminal whose fiscal printer is any of the makers' simulated printers, every maker's library
// loaded and the facade's services installed.
class ImpressorasTeste : public EcfTeste
{
protected:
    void SetUp() override;
    // A new printer of that maker in the test's folder, its clock stopped at `relogio`,
    // registered for the terminal; `controle` is its control entry.
    void novaImpressora(const Modelo &m);
    // The end of the day's fiscal-printer log of that maker (for failure messages).
    QString logDe(const Modelo &m);
    // The paper roll of that maker's printer.
    QString bobina(const Modelo &m);

    SimuladorECF::Controle controle = nullptr;
    // every printer's clock stopped at the computer's minute: the fiscal rules compare the two,
    // and rolls of different makers can be compared line by line
    const QDateTime relogio = QDateTime(QDate::currentDate(), QTime(QTime::currentTime().hour(), QTime::currentTime().minute()));
};
