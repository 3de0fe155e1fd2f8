#pragma once
// The banners of the kiosk's screens: the rotating pictures beside the groups (screen 1), which a
// touch turns into a product or a touch group, and the rest pictures of the start screen (screen 2)
// that invite the next customer. Each screen keeps its list and moves one banner at every tick of
// its timer, skipping banners whose hours have passed since the list was read.
#include <QString>
#include <QTime>
#include <vector>

namespace Kiosk {

struct Banner
{
    int BNN_CODIGO = 0;
    QString BNN_DESCRICAO;
    QString BNN_ACAO; // "P" a product, "O" a touch group, anything else no action
    int PRO_CODIGO = 0;
    int GRT_CODIGO = 0;
    QTime BNH_HRINICIAL, BNH_HRFINAL;
    bool BNN_TRABHORARIO = false; // shown only inside its hours
    QString BAT_IMAGEM;           // picture file of the picture folder

    // Shown at this time: any time when it does not keep hours, else inside its window (bounds
    // included).
    bool NoHorario(const QTime &agora) const;
};

// The kiosk screens that show banners.
enum TelaBanner { TelaGrupos = 1, TelaDescanso = 2 };

// The store's active banners of a kiosk screen for the cash date and the present time: active
// product or touch group when the banner opens one, weekday ticked, the cash date inside their
// dates, the time inside one of their windows (or no hours kept); in the order of their codes.
// False on a failed look-up, which leaves `lista` as it was.
[[nodiscard]] bool ListBannHora(std::vector<Banner> &lista, int tela, const QTime &agora = QTime::currentTime());

// The price level a banner's product is launched at: its first active level (0 when none).
int NivelBanner(int PRO_CODIGO);

// One screen's rotation of banners.
class RodizioBanners
{
public:
    explicit RodizioBanners(int tela) : m_tela(tela) {}

    // One tick: the next banner to show, or null when nothing changes (no banner, or none whose
    // hours hold now). Past the last banner the list is read again; when the new list is empty the
    // old one starts over and its first banner is shown whatever its hours.
    const Banner *Proximo(const QTime &agora = QTime::currentTime());
    // Drops the list: the next tick reads it again.
    void Reiniciar();

    const std::vector<Banner> &Lista() const { return m_lista; }
    int Atual() const { return m_atual; }
    bool Vazia() const { return m_lido && m_lista.empty(); }
    // True once after each new reading (the page marks are rebuilt then).
    bool Releu();

private:
    int m_tela;
    std::vector<Banner> m_lista;
    bool m_lido = false;
    bool m_releu = false;
    int m_atual = -1;
};

} // namespace Kiosk
