#include "production/balanca/Balanca.h"

#include "core/BibliotecaPlataforma.h"
#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/Untfuncoes_dialog.h"
#include "core/Untfuncoes_number.h"
#include "core/db/TMDDatabase.h"
#include "core/log/TMDLogs.h"

#include <QLibrary>
#include <QLocale>

namespace Balanca {

namespace {

const QString NaoRegistrada = QStringLiteral("Biblioteca da balança não registrada.");

// The two maker libraries, each loaded once and bound by name.
struct PcScale
{
    using FnInicializa = int (*)(int);
    using FnObtem = double (*)(int, int);
    using FnFinaliza = void (*)(int);
    using FnErro = void (*)(void *);
    using FnConfigura = int (*)(int, void *);
    QLibrary lib;
    FnConfigura configura = nullptr; // only the set-up uses it
    FnInicializa inicializa = nullptr;
    FnObtem obtem = nullptr;
    FnFinaliza finaliza = nullptr;
    FnErro erro = nullptr;
    bool carregar()
    {
        if (!lib.isLoaded()) {
            if (!CarregarBibliotecaPlataforma(lib, QStringLiteral("PcScale")))
                return false;
            inicializa = reinterpret_cast<FnInicializa>(lib.resolve("InicializaLeitura"));
            obtem = reinterpret_cast<FnObtem>(lib.resolve("ObtemInformacao"));
            finaliza = reinterpret_cast<FnFinaliza>(lib.resolve("FinalizaLeitura"));
            erro = reinterpret_cast<FnErro>(lib.resolve("ExibeMsgErro"));
            configura = reinterpret_cast<FnConfigura>(lib.resolve("ConfiguraBalanca"));
        }
        return inicializa && obtem && finaliza && erro;
    }
};

struct LePeso
{
    using FnInt = void (*)(int);
    using FnAbre = int (*)(const char *);
    using FnLe = const char *(*)();
    using FnFecha = void (*)();
    QLibrary lib;
    FnInt modelo = nullptr, modo = nullptr;
    FnAbre abre = nullptr;
    FnLe le = nullptr;
    FnFecha fecha = nullptr;
    bool carregar()
    {
        if (!lib.isLoaded()) {
            if (!CarregarBibliotecaPlataforma(lib, QStringLiteral("LePeso")))
                return false;
            modelo = reinterpret_cast<FnInt>(lib.resolve("_AlteraModeloBalanca"));
            modo = reinterpret_cast<FnInt>(lib.resolve("_AlteraModoOperacao"));
            abre = reinterpret_cast<FnAbre>(lib.resolve("_AbrePortaSerial"));
            le = reinterpret_cast<FnLe>(lib.resolve("_LePeso"));
            fecha = reinterpret_cast<FnFecha>(lib.resolve("_FechaPortaSerial"));
        }
        return modelo && modo && abre && le && fecha;
    }
};

PcScale &pcScale()
{
    static PcScale b;
    return b;
}

LePeso &lePeso()
{
    static LePeso b;
    return b;
}

void registrar(const QString &texto)
{
    if (ModuloExiste())
        MDLogs->GravarLogPDVTXT(QStringLiteral("Balanca"), texto);
}

// A weight as the Urano scale writes it, in the system's number format first.
bool numero(const QString &texto, double &valor)
{
    bool ok = false;
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    br.setNumberOptions(QLocale::RejectGroupSeparator);
    valor = br.toDouble(texto, &ok);
    if (!ok) {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        valor = c.toDouble(texto, &ok);
    }
    return ok;
}

} // namespace

bool LerTerminal(TMDCore &md, Terminal &t)
{
    DataSetPtr ds;
    if (MDDatabase(md).Consultar(QStringLiteral("SELECT PDV_MARCABALANCA, PDV_MODELOBALANCA, PDV_PORTABALANCA FROM CADPDV "
                                                "WHERE LOJ_CODIGO = :LOJ AND PDV_CODIGO = :PDV"),
                                 ds, TMDDatabase::ibtAuxiliar,
                                 {{"LOJ", MDIdentity(md).iLojaPadrao}, {"PDV", MDIdentity(md).iPDV_CODIGO}})
        != TMDDatabase::rsOk)
        return false;
    t = Terminal{};
    t.autoatendimento = MDIdentity(md).bPDV_AUTOATENDIMENTOLANCTO;
    if (ds->IsEmpty())
        return true;
    const SqlValue marca = ds->FieldByName(QStringLiteral("PDV_MARCABALANCA"));
    t.marca = marca.isNull() ? Nenhuma : int(marca.asInteger());
    t.modelo = int(ds->FieldByName(QStringLiteral("PDV_MODELOBALANCA")).asInteger());
    t.porta = int(ds->FieldByName(QStringLiteral("PDV_PORTABALANCA")).asInteger());
    return true;
}

Currency PesoEmQuilos(double kg)
{
    return Untfuncoes::Arredondar(Currency::fromDouble(kg), 3);
}

Leitura::Leitura(const Terminal &t, int tipoPeso) : m_terminal(t), m_tipoPeso(tipoPeso) {}

Leitura::~Leitura() { finalizar(); }

bool Leitura::iniciar()
{
    m_atual = m_anterior = 0;
    const bool avisar = !m_terminal.autoatendimento;
    if (m_terminal.marca == Outras) {
        PcScale &b = pcScale();
        if (!b.carregar()) {
            registrar(QStringLiteral("PcScale não carregada: ") + b.lib.errorString());
            if (avisar)
                Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), NaoRegistrada);
            return false;
        }
        if (b.inicializa(0) == 0) {
            registrar(QStringLiteral("PcScale recusou a leitura"));
            if (avisar)
                b.erro(nullptr); // the library shows its own message
            return false;
        }
        m_aberta = true;
        return true;
    }
    if (m_terminal.marca == Urano) {
        LePeso &b = lePeso();
        if (!b.carregar()) {
            registrar(QStringLiteral("LePeso não carregada: ") + b.lib.errorString());
            if (avisar)
                Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), NaoRegistrada);
            return false;
        }
        b.modelo(m_terminal.modelo);
        b.modo(0);
        const QByteArray porta = "COM" + QByteArray::number(m_terminal.porta + 1);
        m_aberta = true;
        if (b.abre(porta.constData()) == 0) {
            registrar(QStringLiteral("LePeso não abriu a porta ") + QString::fromLatin1(porta));
            // The wait goes on: the scale's answer tells whether anything is there.
            if (avisar)
                Untfuncoes::Mensagem(QStringLiteral("ERRO"), QStringLiteral("Não foi possivel conectar na porta COM")
                                                             + QString::number(m_terminal.porta + 1),
                                 false, true, true, false, 1, false, true);
        }
        return true;
    }
    return false;
}

double Leitura::lerUrano(bool &falhou)
{
    falhou = false;
    const char *resposta = lePeso().le();
    const QString texto = QString::fromLatin1(resposta ? resposta : "").mid(8, 16).trimmed();
    if (texto.startsWith(QLatin1Char('*')))
        return -1; // no weight yet
    double v = 0;
    if (!numero(texto, v)) {
        falhou = true;
        return -1;
    }
    return v > 0 ? v : -1;
}

Passo Leitura::consultar()
{
    if (!m_aberta)
        return Passo::Nao;
    double peso = 0;
    if (m_terminal.marca == Urano) {
        bool falhou = false;
        peso = lerUrano(falhou);
        if (falhou) {
            m_atual = -1;
            return Passo::Nao;
        }
        if (peso == -1)
            return Passo::Aguardar;
    } else {
        PcScale &b = pcScale();
        const int estado = int(b.obtem(0, 0));
        if (estado == 0) {
            m_atual = -1;
            return Passo::Nao;
        }
        if (estado == 4) {
            if (!m_terminal.autoatendimento)
                Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), NaoRegistrada);
            return Passo::Nao;
        }
        if (estado != 2 || (m_tipoPeso != Bruto && m_tipoPeso != Liquido))
            return Passo::Aguardar;
        peso = b.obtem(0, m_tipoPeso == Bruto ? 1 : 3);
    }
    m_atual = peso;
    if (peso != m_anterior || peso <= 0) {
        m_anterior = peso;
        return Passo::Aguardar;
    }
    return Passo::Sim;
}

void Leitura::finalizar()
{
    if (!m_aberta)
        return;
    m_aberta = false;
    if (m_terminal.marca == Outras)
        pcScale().finaliza(0);
    else if (m_terminal.marca == Urano)
        lePeso().fecha();
}

bool TestarPortaUrano(int modelo, const QString &porta)
{
    LePeso &b = lePeso();
    if (!b.carregar()) {
        registrar(QStringLiteral("LePeso não carregada: ") + b.lib.errorString());
        return false;
    }
    b.modelo(modelo);
    b.modo(0);
    const QByteArray nome = porta.toLatin1();
    const bool aberta = b.abre(nome.constData()) != 0;
    b.fecha();
    return aberta;
}

bool ConfigurarPcScale(void *janela)
{
    PcScale &b = pcScale();
    if (!b.carregar() || !b.configura) {
        registrar(QStringLiteral("PcScale não carregada: ") + b.lib.errorString());
        Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), NaoRegistrada);
        return false;
    }
    if (b.configura(0, janela) != 0)
        return true;
    b.erro(janela); // the library shows its own message
    return false;
}

Currency Leitura::peso() const
{
    return PesoEmQuilos(m_terminal.marca == Outras ? m_atual / 1000.0 : m_atual);
}

} // namespace Balanca
