import { useEffect, useState } from 'react';
import { DB } from '@/db';
import { KitPage } from '@/ui/kit';
import { titleCase } from '@tvh/common/naming/textCase';
import { useAppSelector } from '@/ui/store/hooks';
import { addressLine, joinedText } from '../schoolDetails';
import styles from './SchoolDetails.module.css';

type Counts = { students: number; teachers: number; exams: number };

/** How many records of each kind this computer holds; a store it cannot read counts 0. */
async function localCounts(): Promise<Counts> {
  const count = async (store: string) => {
    try {
      return (await DB.getPage(store, 1)).total;
    } catch (err) {
      console.error(`[SchoolDetails] counting ${store} failed:`, err);
      return 0;
    }
  };
  const [students, teachers, exams] = await Promise.all([
    count('students'),
    count('teachers'),
    count('exams'),
  ]);
  return { students, teachers, exams };
}

/** The school at a glance: who it is, where, and how big. */
export function SchoolDetails({ counts = localCounts }: { counts?: () => Promise<Counts> }) {
  const school = useAppSelector((s) => s.school.school);
  const [totals, setTotals] = useState<Counts | null>(null);
  useEffect(() => {
    let live = true;
    void counts().then((c) => live && setTotals(c));
    return () => {
      live = false;
    };
  }, [counts]);

  // The id is shown on purpose (the school quotes it to support), so it is marked as one.
  const rows: Array<[string, string, boolean?]> = [
    ['Name: ', titleCase(school.name)],
    ['ID: ', String(school.id ?? ''), true],
    ['Email: ', String(school.email ?? '')],
    ['Address: ', addressLine(school.address)],
    ['Number of Students: ', totals ? String(totals.students) : '…'],
    ['Number of Teachers: ', totals ? String(totals.teachers) : '…'],
    ['Number of Exams: ', totals ? String(totals.exams) : '…'],
    ['Joined: ', joinedText(school.dateCreated)],
  ];

  return (
    <KitPage title="School Details">
      <dl className={styles.details}>
        {rows.map(([label, value, identifier]) => (
          <div className={styles.row} key={label}>
            <dt className={styles.label}>{label}</dt>
            <dd className={styles.value} data-identifier={(identifier && !!value) || undefined}>
              {value || '—'}
            </dd>
          </div>
        ))}
      </dl>
    </KitPage>
  );
}
