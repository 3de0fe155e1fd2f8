#pragma once
// The legal identity of the program, loaded at start: the developer's and program's
// identification from MendroPAF-ECF.CFG (checked by its last line), the program-file list with its
// digests, the authorised printers; and the PAF-ECF profile of the store's state copied into the
// store's settings.
#include <QString>
#include <QStringList>

class TMDCore;

namespace Untpafecf {

// The identification file's name in the program folder.
inline constexpr const char *kArquivoIdentificacao = "MendroPAF-ECF.CFG";

// What loading found.
enum class CargaPAF {
    Carregado,          // loaded (or nothing to load for the rules version)
    ListaAusente,       // rules 5.2 or later without ArqMendroPAF.INI: the program must end
    RelacaoIlegivel,    // the program-file list could not be read
};

// Loads the identification (from the DADOSPAF row where the identification file is missing or
// fails its check), writes the program-file list when it is missing (or always in the
// homologation mode), reads the authorised printers and the listed files. Fills
// MDIdentity->dDadosPAF_ECF and Listas().
CargaPAF CarregarDadosArquPAF();

// The identification file's lines: the name=value lines enciphered, then the check line (three
// characters and the MD5 of the other lines joined by line breaks). For the installer and tests.
QStringList LinhasArquivoIdentificacao(const QStringList &NomesValores);
// The values of a file whose check line holds, by name; false when it fails the check.
bool LerArquivoIdentificacao(const QString &Arquivo, QStringList &Linhas);

// Copies the state's legal settings and profile into the settings (and CONFIGGERAL). With
// SoSeAlterado, only when the store's state changed since the last time (LOJ_ALTEROUESTADO).
// False when a query failed (told by the database layer).
[[nodiscard]] bool ConfigurarPerfilPAFECF(bool SoSeAlterado);

// The start-up step: loads the identification and applies a changed state profile; false when
// the program must end (the operator was told).
bool CarregarNaCriacao(TMDCore &Modulo);

} // namespace Untpafecf
