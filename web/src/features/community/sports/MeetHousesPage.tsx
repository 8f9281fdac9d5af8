// The houses taking part: the school's houses with a switch each, and a form that adds a new
// house to the school and the meet at once.
import { useApolloClient } from '@apollo/client';
import { useCallback, useEffect, useState, type FormEvent } from 'react';
import { mutateOrThrow, queryOrThrow } from '@/ui/data/serverCall';
import { KitBadge, KitButton, KitField, KitInput, KitTable } from '@/ui/kit';
import { CREATE_SCHOOL_HOUSE } from '../api/engagementDocuments';
import { GET_SPORTS_SCHOOL_HOUSES, UPDATE_SPORTS_MEET } from '../api/sportsDocuments';
import { useSportsMeet } from './SportsMeetProvider';
import { HouseTag, MeetPage } from './sportsPieces';
import { sportsErrorText, type SportsHouse } from './sportsModel';
import styles from './sports.module.css';

const SWATCHES = [
  '#EF4444',
  '#3B82F6',
  '#22C55E',
  '#EAB308',
  '#A855F7',
  '#F97316',
  '#14B8A6',
  '#EC4899',
];

function AddHouseForm({ onAdded }: { onAdded: (id: string) => Promise<void> }) {
  const { meet, notify } = useSportsMeet();
  const client = useApolloClient();
  const [name, setName] = useState('');
  const [color, setColor] = useState(SWATCHES[0]);
  const [adding, setAdding] = useState(false);
  const submit = async (e?: FormEvent) => {
    e?.preventDefault();
    if (!meet || !name.trim()) return;
    setAdding(true);
    try {
      const made = await mutateOrThrow(client, CREATE_SCHOOL_HOUSE, {
        schoolId: meet.schoolId,
        input: { name: name.trim(), color },
      });
      await onAdded(made.createSchoolHouse.id);
      setName('');
    } catch (err) {
      notify('error', sportsErrorText(err));
    } finally {
      setAdding(false);
    }
  };
  return (
    <form className={styles.card} onSubmit={(e) => void submit(e)} aria-label="Add a house">
      <h2 className={styles.cardTitle}>Add a house</h2>
      <p className={styles.muted}>
        A new house is added to the whole school (students can be put in it, and it joins the House
        Cup). To rename or remove a house, open Student Engagement, then Houses.
      </p>
      <div className={styles.form}>
        <KitField label="Name">
          <KitInput
            required
            maxLength={40}
            placeholder="Blue House"
            value={name}
            onChange={(e) => setName(e.target.value)}
          />
        </KitField>
        <KitField label="Colour">
          <span className={styles.row}>
            {SWATCHES.map((s) => (
              <button
                key={s}
                type="button"
                aria-label={s}
                aria-pressed={color === s}
                className={styles.swatch}
                style={{
                  background: s,
                  width: 22,
                  height: 22,
                  outline: color === s ? '2px solid #0f172a' : 'none',
                }}
                onClick={() => setColor(s)}
              />
            ))}
            <input
              type="color"
              aria-label="Any colour"
              value={color}
              onChange={(e) => setColor(e.target.value)}
            />
          </span>
        </KitField>
        <KitButton onClick={() => void submit()} disabled={adding}>
          {adding ? 'Adding…' : 'Add house'}
        </KitButton>
      </div>
    </form>
  );
}

export function MeetHousesPage() {
  const { meet, access, run, notify, busy } = useSportsMeet();
  const client = useApolloClient();
  const [houses, setHouses] = useState<SportsHouse[] | null>(null);
  const [failed, setFailed] = useState(false);
  const load = useCallback(
    () =>
      queryOrThrow(client, GET_SPORTS_SCHOOL_HOUSES)
        .then((d) => setHouses(d.sportsSchoolHouses))
        .catch(() => setFailed(true)),
    [client],
  );
  useEffect(() => void load(), [load]);
  if (!meet) return <MeetPage title="Houses">{null}</MeetPage>;

  const inMeet = meet.houses.map((h) => h.id);
  const rows = [
    ...(houses ?? []),
    ...meet.houses.filter((h) => !(houses ?? []).some((s) => s.id === h.id)),
  ];
  const athletesOf = (id: string) => meet.athletes.filter((a) => a.house?.id === id).length;
  const pointsOf = (id: string) => meet.standings.find((s) => s.house.id === id)?.totalPoints ?? 0;

  const toggle = (house: SportsHouse) => {
    if (inMeet.includes(house.id)) {
      if (athletesOf(house.id) > 0) {
        notify('error', `${house.name} has athletes in this meet. Remove them first.`);
        return;
      }
      void run(
        UPDATE_SPORTS_MEET,
        { id: meet.id, input: { houses: inMeet.filter((h) => h !== house.id) } },
        `${house.name} taken out of the meet.`,
      );
    } else {
      void run(
        UPDATE_SPORTS_MEET,
        { id: meet.id, input: { houses: [...inMeet, house.id] } },
        `${house.name} added to the meet.`,
      );
    }
  };

  const added = async (id: string) => {
    await load();
    await run(
      UPDATE_SPORTS_MEET,
      { id: meet.id, input: { houses: [...inMeet, id] } },
      'House created and added to the meet.',
    );
  };

  return (
    <MeetPage title="Houses">
      {!houses ? (
        <p className={styles.muted}>
          {failed ? "Couldn't load the school's houses. Check your connection." : 'Loading…'}
        </p>
      ) : rows.length === 0 ? (
        <p className={styles.muted}>
          Your school has no houses yet.{access.canSetup ? ' Add the first one below.' : ''}
        </p>
      ) : (
        <KitTable
          rows={rows}
          columns={[
            { head: 'House', cell: (h) => <HouseTag house={h} /> },
            { head: 'Motto', cell: (h) => h.motto ?? '' },
            { head: 'Athletes', cell: (h) => (inMeet.includes(h.id) ? athletesOf(h.id) : '') },
            { head: 'Points', cell: (h) => (inMeet.includes(h.id) ? pointsOf(h.id) : '') },
            {
              head: 'In this meet',
              cell: (h) =>
                access.canSetup ? (
                  <label className={styles.row}>
                    <input
                      type="checkbox"
                      disabled={busy}
                      checked={inMeet.includes(h.id)}
                      onChange={() => toggle(h)}
                    />
                    {inMeet.includes(h.id) ? 'Taking part' : 'Not in'}
                  </label>
                ) : (
                  <KitBadge tone={inMeet.includes(h.id) ? 'ok' : 'muted'}>
                    {inMeet.includes(h.id) ? 'Taking part' : 'Not in'}
                  </KitBadge>
                ),
            },
          ]}
        />
      )}
      {access.canSetup ? <AddHouseForm onAdded={added} /> : null}
    </MeetPage>
  );
}
