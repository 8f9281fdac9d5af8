// The houses and this term's House Cup: members' points plus the house points given here.
// Read from and saved to the server; nothing of it is kept here.
import { Award, Trash2 } from 'lucide-react';
import { useState } from 'react';
import { DELETE_SCHOOL_HOUSE } from '../api/engagementDocuments';
import { GET_SCHOOL_HOUSES } from '@/sync/operations/students';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { confirmDelete, KitBadge, KitButton, KitPage, KitTable } from '@/ui/kit';
import { AddHouseForm } from '../engagement/AddHouseForm';
import { HousePointsPanel } from '../engagement/HousePointsPanel';
import { signedPoints } from '../engagement/houseText';
import { useServerRead } from '../engagement/useServerRead';
import styles from '../engagement/engagement.module.css';

interface Standing {
  id: string;
  rank: number;
  name: string;
  memberCount: number;
  memberXp: number;
  housePoints: number;
  total: number;
}

interface Houses {
  colours: Map<string, string>;
  standings: Standing[];
}

function housesOf(d: Record<string, unknown>): Houses {
  const list = (d.schoolHouses ?? []) as { id: string; color?: string | null }[];
  return {
    colours: new Map(list.map((h) => [h.id, h.color ?? ''])),
    standings: (d.houseStandings ?? []) as Standing[],
  };
}

export function HousesPage() {
  const send = useToastedMutation();
  const houses = useServerRead(GET_SCHOOL_HOUSES, housesOf);
  const [giving, setGiving] = useState<Standing | null>(null);

  const remove = async (h: Standing) => {
    const sure = await confirmDelete(
      `Remove house? ${h.name} will be removed from the House Cup. Students keep their own points.`,
      'Remove',
    );
    // A house is listed only once the school's read has answered.
    const { schoolId } = houses;
    if (!sure || !schoolId) return;
    const done = await send(DELETE_SCHOOL_HOUSE, { schoolId, id: h.id }, `Removed ${h.name}.`);
    if (!done) return;
    if (giving?.id === h.id) setGiving(null);
    houses.reload();
  };

  return (
    <KitPage
      title="Houses & House Cup"
      hint="A house scores its members' points this term plus house points given here. Students join a house through the House field on their student record."
    >
      {houses.error ? <p role="alert">{houses.error}</p> : null}
      <h2 className={styles.heading}>House Cup — this term</h2>
      <KitTable<Standing>
        rows={houses.data?.standings ?? []}
        state={{ loading: houses.loading }}
        empty="No houses yet. Add one below."
        columns={[
          { head: '#', cell: (h) => h.rank },
          {
            head: 'House',
            cell: (h) => (
              <span className={styles.name}>
                <span
                  className={styles.swatch}
                  style={{ background: houses.data?.colours.get(h.id) || undefined }}
                  aria-hidden
                />
                {h.name}
              </span>
            ),
          },
          { head: 'Members', cell: (h) => h.memberCount },
          { head: "Members' XP", cell: (h) => h.memberXp },
          {
            head: 'House points',
            cell: (h) =>
              h.housePoints < 0 ? (
                <KitBadge tone="bad">{signedPoints(h.housePoints)}</KitBadge>
              ) : (
                h.housePoints
              ),
          },
          { head: 'Total', cell: (h) => <span className={styles.title}>{h.total}</span> },
          {
            head: '',
            cell: (h) => (
              <span className={styles.actions}>
                <KitButton kind="ghost" onClick={() => setGiving(h)}>
                  <Award size={14} aria-hidden /> Give points
                </KitButton>
                <KitButton kind="danger" onClick={() => void remove(h)}>
                  <Trash2 size={14} aria-hidden /> Remove
                </KitButton>
              </span>
            ),
          },
        ]}
      />
      {giving ? (
        <HousePointsPanel
          key={giving.id}
          house={giving}
          onSaved={houses.reload}
          onClose={() => setGiving(null)}
        />
      ) : null}
      <AddHouseForm schoolId={houses.schoolId} onAdded={houses.reload} />
    </KitPage>
  );
}
