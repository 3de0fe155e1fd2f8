#pragma once
// Run-time binding of the Bematech fiscal-printer library: the main library, which carries every
// printer command, and the detail-memory library, which carries only the type-E record generator.
// Both are loaded by file name and every entry is looked up by its exported name.
#include <QHash>
#include <QString>

namespace Untdecbematech {

extern const char *const NomesEntradas[];
extern const int QuantidadeEntradas;

// Library names without the platform's suffix.
inline const char *BibliotecaPrincipal = "BemaFI32";
inline const char *BibliotecaMFD = "BemaMFD2";

// "<folder>/<name>.so" when the program folder holds it, else "<name>.so" for the system's own
// search (library path, cache, standard folders). A name that already is a path stays as given.
QString CaminhoBiblioteca(const QString &nome, const QString &pastaPrograma);

} // namespace Untdecbematech

struct recBematechDLL
{
    void *FHwdDll = nullptr;    // main library
    void *FHwdDllMFD = nullptr; // detail-memory library

    // Loads both files and binds every entry; true when the main library was loaded and the
    // binding ran to its end. A missing detail-memory library does not stop the binding.
    bool CarregarDLL(const QString &sDllPrincipal, const QString &sDllMFD);
    // Binds every entry, in list order, from its library.
    void CarregarFuncoes();
    // Looks one entry up; stores its address or null. Answers true.
    bool LocalizarFuncao(void *hModulo, const QString &sNome, void *&pEntrada, bool bObrigatoria);
    // Frees both libraries; nothing in the program calls it.
    bool DescarregarDLL();

    // The bound entry, or null.
    void *Entrada(const char *nome) const;
    // Binds another address to one entry and answers the one it held (a test stands a library that
    // fails inside a call in; the address is put back the same way).
    void *SubstituirEntrada(const char *nome, void *entrada);
    // Why an entry is null, for the operator's message.
    QString MotivoAusencia(const char *nome) const;
    // Folder of the loaded main library (where its settings file is looked for); empty when the
    // library is not loaded.
    QString PastaBiblioteca() const;

private:
    QHash<QString, void *> m_entradas;
    QString m_erroCarga;
    QString m_caminho;
};

// The one binding of the process.
extern recBematechDLL BematechDll;
