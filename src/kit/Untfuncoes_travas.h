#pragma once
// Marker files that keep a terminal's window or a module to one holder at a time. The file stays
// open (and locked) while held; another holder, in this or another process, is refused.
#include <QString>
#include <memory>

namespace Untfuncoes {

// The open marker file a holder keeps.
class ArquivoTrava
{
public:
    ArquivoTrava();
    ~ArquivoTrava();
    ArquivoTrava(const ArquivoTrava &) = delete;
    ArquivoTrava &operator=(const ArquivoTrava &) = delete;
    bool aberto() const;
    QString caminho() const;

    // Internal: opens and locks the file, writing the text; false when someone holds it.
    bool abrir(const QString &caminho, const QString &texto);
    void fechar(bool apagar);

private:
    int m_fd = -1;
    QString m_caminho;
};

// "ATIVO_" + Nome + "." + terminal in three digits, in Pasta (the working folder when empty),
// holding "PDV <n> ATIVADO EM <date time>". False when another holder has it.
bool TravarJanela(int Terminal, const QString &Nome, ArquivoTrava &Arquivo, const QString &Pasta = {});
// Closes and deletes the marker.
void DestravarJanela(int Terminal, const QString &Nome, ArquivoTrava &Arquivo);
// "AcessoExclusivo_" + Modulo + ".dat", holding "Modulo <m> ATIVADO EM <date time>".
bool TravarModulo(const QString &Modulo, ArquivoTrava &Arquivo, const QString &Pasta = {});
// Releases the lock (the file stays).
void DestravarModulo(ArquivoTrava &Arquivo);

// True when no other terminal of the store runs the program: the running marker
// ("ATIVO_MENDRO.nnn" in the module's INI folder) of every terminal but Terminal and Outro is free.
bool AcessandoModoExclusivo(int Terminal, int Outro = 0);

} // namespace Untfuncoes
