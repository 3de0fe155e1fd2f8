#include "payment/tef/PinPad.h"

#include "core/BibliotecaPlataforma.h"
#include "core/ParteAtual.h"
#include "core/log/TMDLogs.h"

#include <QCoreApplication>
#include <QDir>

namespace {

struct Biblioteca
{
    using FnCpf = int (*)(char16_t *, int);
    using FnConfirmar = int (*)(const char16_t *);
    QLibrary lib;
    FnCpf cpf = nullptr;
    FnConfirmar confirmar = nullptr;

    bool carregar()
    {
        if (lib.isLoaded())
            return cpf && confirmar;
        if (!CarregarBibliotecaPlataforma(lib, QStringLiteral("MendroPinPad")))
            return false;
        cpf = reinterpret_cast<FnCpf>(lib.resolve("PinPadSolicitarCPF"));
        confirmar = reinterpret_cast<FnConfirmar>(lib.resolve("PinPadConfirmar"));
        return cpf && confirmar;
    }
};

Biblioteca &biblioteca()
{
    static Biblioteca b;
    return b;
}

void registrar(const QString &texto)
{
    if (ModuloExiste())
        MDLogs->GravarLogPDVTXT(QStringLiteral("PinPad"), texto);
}

} // namespace

namespace PinPad {

bool Disponivel() { return biblioteca().carregar(); }

bool SolicitarCPF(QString &digitos)
{
    if (!Disponivel())
        return false;
    char16_t buffer[32] = {};
    const int r = biblioteca().cpf(buffer, int(std::size(buffer)));
    digitos = r == 1 ? QString::fromUtf16(buffer) : QString();
    // The digits are the consumer's document: the log keeps only the outcome.
    registrar(QStringLiteral("SolicitarCPF: ") + (r == 1 ? QStringLiteral("capturado") : QStringLiteral("falhou")));
    return r == 1 && !digitos.isEmpty();
}

Resposta Confirmar(const QString &mensagem)
{
    if (!Disponivel())
        return Resposta::Falha;
    const QString m = mensagem.left(32);
    const int r = biblioteca().confirmar(reinterpret_cast<const char16_t *>(m.utf16()));
    registrar(QStringLiteral("Confirmar: %1").arg(r));
    return r == 1 ? Resposta::Sim : r == 0 ? Resposta::Nao : Resposta::Falha;
}

} // namespace PinPad
