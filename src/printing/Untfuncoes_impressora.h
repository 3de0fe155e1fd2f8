#pragma once
// Printer profiles and text print jobs: the profile of a document on this terminal, opening a
// job (straight to the port or as a job file for the print manager), writing at a line and
// column, closing, and the printer test page.
#include "printing/tImpressora.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

class ArquivoImpressao;

namespace Untfuncoes {

// Fills the profile of the document with that report code for this terminal; a report without
// a printer here leaves the port empty and ImpressoraSelecionada false. Gaveta is not touched.
void DadosImpressora(int REL_CODIGO, tImpressora &Impressora);
// "27,69" gives the two characters with codes 27 and 69 (low 8 bits of each number); a code above
// 127 is carried as PaginasCodigo::byteComando, so it reaches the printer unchanged.
// A part that is not a whole number throws std::invalid_argument.
QString ComandoImpressao(const QString &Comandos);

bool AbrirImpressao(ArquivoImpressao &F, const QString &Porta, bool Perguntar, int Verificacao,
                    const QString &Mensagem = {}, bool AutoAtendimento = false, bool Direto = false);
// A document's job on its profile: AbrirImpressao on the profile's port and check, then the
// profile's character table selected, so that every text of the job is printed in it.
bool AbrirImpressaoPerfil(ArquivoImpressao &F, const tImpressora &Impressora, bool Perguntar, const QString &Mensagem = {});
// Moves down to Linha (never back), then Coluna + 1 blanks when Coluna > 0, then the text.
void Say(int Linha, int Coluna, int &LinhaAtual, ArquivoImpressao &F, const QString &Valor);
// Say, and the same text in the terminal's daily log under the tag.
void LogImpr(const QString &Tag, int Linha, int Coluna, int &LinhaAtual, ArquivoImpressao &F, const QString &Texto);
void FecharImpressao(ArquivoImpressao &F);
QString EjectImpressora();
// 48 for TipoColuna 2, 80 for 3, otherwise 40.
int QtdeColunasImpressoraRemota(const tImpressora &Impressora);
// Prints each line whole on a line of its own, then the cutter and AjusteBobina + 1 empty lines,
// Copias times; false when a job could not open.
bool ImprimirArquivo(const tImpressora &Impressora, const QStringList &Linhas, bool Suprimir, int Copias);
void TestarImpressora(int PDV_CODIGO, int IMP_CODIGO);

// Name of a print-manager job file: impPDV007-20150704193012045.txt.
QString NomeArquivoGerenciador(int PDV_CODIGO, const QDateTime &Momento);
// Folder the print manager watches: the program folder followed by "GerenciadorImpressao".
QString PastaGerenciadorImpressao();

// The dual printer's status check (verification mode 1), registered by the fiscal drivers;
// without it the printer counts as ready.
void registrarVerificacaoDual(std::function<bool()> pronta);

} // namespace Untfuncoes
