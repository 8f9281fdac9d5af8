// "Add a student": a search of the school's students from two letters on, each row ready to add
// with the house and gender the student competes under.
import { useApolloClient } from '@apollo/client';
import { useEffect, useState } from 'react';
import { queryOrThrow } from '@/ui/data/serverCall';
import { KitButton, KitField, KitInput, KitSelect } from '@/ui/kit';
import { ADD_SPORTS_ATHLETE, SEARCH_SPORTS_STUDENTS } from '../api/sportsDocuments';
import { useSportsMeet } from './SportsMeetProvider';
import { HouseTag } from './sportsPieces';
import { titledAthlete } from './shownNames';
import { ATHLETE_GENDER } from './sportsModel';
import type { SearchSportsStudentsAnswer } from '@/sync/answers.generated';
import styles from './sports.module.css';

type StudentOption = SearchSportsStudentsAnswer['sportsStudentOptions'][number];

const SEARCH_DELAY_MS = 300;

function StudentRow({ student }: { student: StudentOption }) {
  const { meet, meetId, busy, run, notify } = useSportsMeet();
  const inMeet = !!student.house && !!meet?.houses.some((h) => h.id === student.house!.id);
  const [houseId, setHouseId] = useState(inMeet ? student.house!.id : '');
  const [gender, setGender] = useState(student.gender ?? '');
  const added = student.alreadyAdded || !!meet?.athletes.some((a) => a.studentId === student.id);
  const add = () => {
    if (!houseId) return notify('error', 'Choose the house this student competes for.');
    if (!gender) return notify('error', "Choose this student's gender.");
    void run(
      ADD_SPORTS_ATHLETE,
      { meetId, input: { studentId: student.id, houseId, gender } },
      `${student.firstName} ${student.lastName} added.`,
    );
  };
  return (
    <li className={styles.row}>
      <span>
        <strong>
          {student.firstName} {student.lastName}
        </strong>{' '}
        <span className={styles.muted}>
          {[student.classLabel, student.studentId].filter(Boolean).join(' · ')}
        </span>
      </span>
      {student.gender ? null : (
        <KitSelect
          className={styles.inlineSelect}
          aria-label="Gender"
          placeholder="Gender…"
          options={ATHLETE_GENDER}
          value={gender}
          onChange={(e) => setGender(e.target.value)}
        />
      )}
      {inMeet ? (
        <HouseTag house={student.house} />
      ) : (
        <KitSelect
          className={styles.inlineSelect}
          aria-label="House"
          placeholder="House…"
          options={(meet?.houses ?? []).map((h) => [h.id, h.name] as const)}
          value={houseId}
          onChange={(e) => setHouseId(e.target.value)}
        />
      )}
      <KitButton kind="ghost" busy={busy} disabled={added} onClick={add}>
        {added ? 'Added' : 'Add'}
      </KitButton>
    </li>
  );
}

export function StudentSearch() {
  const { meetId, meet } = useSportsMeet();
  const client = useApolloClient();
  const [search, setSearch] = useState('');
  const [found, setFound] = useState<StudentOption[] | null>(null);
  const [searching, setSearching] = useState(false);
  const athleteCount = meet?.athletes.length ?? 0;
  useEffect(() => {
    const term = search.trim();
    setFound(null);
    if (term.length < 2) return;
    let live = true;
    const timer = setTimeout(() => {
      setSearching(true);
      queryOrThrow(client, SEARCH_SPORTS_STUDENTS, { meetId, search: term })
        .then((d) => live && setFound(d.sportsStudentOptions.map(titledAthlete)))
        .catch(() => live && setFound([]))
        .finally(() => live && setSearching(false));
    }, SEARCH_DELAY_MS);
    return () => {
      live = false;
      clearTimeout(timer);
    };
  }, [client, meetId, search, athleteCount]);
  return (
    <section className={styles.card} aria-label="Add a student">
      <h2 className={styles.cardTitle}>Add a student</h2>
      <KitField label="Search by name or student ID">
        <KitInput
          placeholder="Type at least 2 letters"
          value={search}
          onChange={(e) => setSearch(e.target.value)}
        />
      </KitField>
      {searching && !found ? <p className={styles.muted}>Searching…</p> : null}
      {found && found.length === 0 ? <p className={styles.muted}>No students match.</p> : null}
      {found && found.length ? (
        <ul className={styles.stack} style={{ listStyle: 'none', padding: 0 }}>
          {found.map((s) => (
            <StudentRow key={s.id} student={s} />
          ))}
        </ul>
      ) : null}
    </section>
  );
}
