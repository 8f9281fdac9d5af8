// The meet's athletes: students found by search, guests and others without a student record,
// the invited schools, and the list by house.
import { useState, type FormEvent } from 'react';
import { KitButton, KitField, KitInput, KitSelect, KitTable, KitTabs } from '@/ui/kit';
import {
  ADD_SPORTS_ATHLETE,
  REMOVE_SPORTS_ATHLETE,
  UPDATE_SPORTS_MEET,
} from '../api/sportsDocuments';
import { StudentSearch } from './StudentSearch';
import { useSportsMeet } from './SportsMeetProvider';
import { HouseTag, MeetPage, OperatorsOnly, confirmRemoval } from './sportsPieces';
import { ATHLETE_GENDER, labelOf, type SportsAthlete } from './sportsModel';
import styles from './sports.module.css';

function GuestForm() {
  const { meet, meetId, busy, run } = useSportsMeet();
  const [f, setF] = useState({
    firstName: '',
    lastName: '',
    gender: 'MALE',
    houseId: '',
    guestSchool: '',
  });
  const set = (patch: Partial<typeof f>) => setF({ ...f, ...patch });
  const submit = async (e?: FormEvent) => {
    e?.preventDefault();
    if (!f.firstName.trim() || !f.lastName.trim()) return;
    const input = {
      firstName: f.firstName.trim(),
      lastName: f.lastName.trim(),
      gender: f.gender,
      houseId: f.houseId || null,
      guestSchool: f.guestSchool.trim() || null,
    };
    // The next athlete is often from the same house or school.
    if (await run(ADD_SPORTS_ATHLETE, { meetId, input }, 'Athlete added.'))
      set({ firstName: '', lastName: '' });
  };
  return (
    <form className={styles.card} onSubmit={(e) => void submit(e)} aria-label="Add someone else">
      <h2 className={styles.cardTitle}>Add someone else</h2>
      <p className={styles.muted}>
        For a guest from an invited school, or an athlete with no student record. Guests can win
        medals but score no house points.
      </p>
      <div className={styles.form}>
        <KitField label="First name">
          <KitInput
            required
            maxLength={60}
            value={f.firstName}
            onChange={(e) => set({ firstName: e.target.value })}
          />
        </KitField>
        <KitField label="Last name">
          <KitInput
            required
            maxLength={60}
            value={f.lastName}
            onChange={(e) => set({ lastName: e.target.value })}
          />
        </KitField>
        <KitField label="Gender">
          <KitSelect
            options={ATHLETE_GENDER}
            value={f.gender}
            onChange={(e) => set({ gender: e.target.value })}
          />
        </KitField>
        <KitField label="House">
          <KitSelect
            options={[
              ['', 'None (a guest)'],
              ...(meet?.houses ?? []).map((h) => [h.id, h.name] as const),
            ]}
            value={f.houseId}
            onChange={(e) => set({ houseId: e.target.value })}
          />
        </KitField>
        <KitField label="Invited school">
          <KitInput
            list="sports-invited-schools"
            maxLength={120}
            required={!f.houseId}
            placeholder={f.houseId ? 'Optional' : 'Where the guest is from'}
            value={f.guestSchool}
            onChange={(e) => set({ guestSchool: e.target.value })}
          />
          <datalist id="sports-invited-schools">
            {(meet?.invitedSchools ?? []).map((s) => (
              <option key={s.name} value={s.name} />
            ))}
          </datalist>
        </KitField>
        <KitButton onClick={() => void submit()} busy={busy}>
          Add athlete
        </KitButton>
      </div>
    </form>
  );
}

function InvitedSchools() {
  const { meet, busy, run } = useSportsMeet();
  const [name, setName] = useState('');
  if (!meet) return null;
  const save = (list: { name: string; abbreviation: string | null }[], text: string) =>
    run(UPDATE_SPORTS_MEET, { id: meet.id, input: { invitedSchools: list } }, text);
  const add = async (e?: FormEvent) => {
    e?.preventDefault();
    if (!name.trim()) return;
    if (
      await save(
        [...meet.invitedSchools, { name: name.trim(), abbreviation: null }],
        'Invited school added.',
      )
    )
      setName('');
  };
  return (
    <form className={styles.card} onSubmit={(e) => void add(e)} aria-label="Invited schools">
      <h2 className={styles.cardTitle}>Invited schools</h2>
      {meet.invitedSchools.length === 0 ? (
        <p className={styles.muted}>
          None. Add the schools sending guests to your grand finale events.
        </p>
      ) : (
        <div className={styles.row}>
          {meet.invitedSchools.map((s, i) => (
            <span key={s.name} className={styles.row}>
              {s.name}
              <KitButton
                kind="ghost"
                aria-label={`Remove ${s.name}`}
                busy={busy}
                onClick={() =>
                  void save(
                    meet.invitedSchools.filter((_, j) => j !== i),
                    'Invited school removed.',
                  )
                }
              >
                ×
              </KitButton>
            </span>
          ))}
        </div>
      )}
      <div className={styles.row}>
        <KitField label="School name">
          <KitInput maxLength={120} value={name} onChange={(e) => setName(e.target.value)} />
        </KitField>
        <KitButton onClick={() => void add()} busy={busy}>
          Add school
        </KitButton>
      </div>
    </form>
  );
}

export function MeetAthletesPage() {
  const { meet, access, busy, run } = useSportsMeet();
  const [tab, setTab] = useState('ALL');
  const athletes = meet?.athletes ?? [];
  const shown = athletes.filter((a) =>
    tab === 'ALL' ? true : tab === 'GUESTS' ? !a.house : a.house?.id === tab,
  );
  const eventsOf = (a: SportsAthlete) =>
    meet?.events.filter((e) => e.entries.some((x) => x.athlete.id === a.id)).length ?? 0;
  const remove = async (a: SportsAthlete) => {
    const sure = await confirmRemoval(
      'Remove this athlete?',
      `${a.name} is taken out of every event, and any results they have are removed.`,
      'Remove',
    );
    if (sure) await run(REMOVE_SPORTS_ATHLETE, { id: a.id }, `${a.name} removed.`);
  };
  return (
    <MeetPage title="Athletes">
      <OperatorsOnly what="add or remove athletes">
        {meet && meet.houses.length === 0 ? (
          <p className={styles.muted}>
            Choose the meet&apos;s houses (under Houses) before adding athletes.
          </p>
        ) : (
          <>
            <StudentSearch />
            <GuestForm />
          </>
        )}
      </OperatorsOnly>
      {access.canSetup ? <InvitedSchools /> : null}
      <section className={styles.card}>
        <h2 className={styles.cardTitle}>Athletes ({athletes.length})</h2>
        <KitTabs
          tabs={[
            ['ALL', 'All'],
            ...(meet?.houses ?? []).map((h) => [h.id, h.name] as const),
            ['GUESTS', 'Guests'],
          ]}
          value={tab}
          onChange={setTab}
        />
        <KitTable
          rows={shown}
          empty="No athletes here yet."
          columns={[
            { head: 'Bib', cell: (a) => `#${a.bibNumber}` },
            { head: 'Name', cell: (a) => a.name },
            { head: 'Gender', cell: (a) => labelOf(ATHLETE_GENDER, a.gender) },
            {
              head: 'House',
              cell: (a) => <HouseTag house={a.house} fallback={a.guestSchool ?? undefined} />,
            },
            { head: 'Events', cell: eventsOf },
            ...(access.canOperate
              ? [
                  {
                    head: '',
                    cell: (a: SportsAthlete) => (
                      <KitButton kind="ghost" busy={busy} onClick={() => void remove(a)}>
                        Remove
                      </KitButton>
                    ),
                  },
                ]
              : []),
          ]}
        />
      </section>
    </MeetPage>
  );
}
