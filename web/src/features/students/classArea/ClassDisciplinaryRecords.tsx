// The class area's disciplinary records: read-only, for the section and a chosen term.
import { useState } from 'react';
import { useTeacherClass } from '@/ui/classArea';
import { Spinner } from '@/ui/components/Spinner';
import { TeacherDisciplinaryPanel } from '@/ui/discipline';
import { Header } from '@/ui/listPage';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { titleCase } from '@tvh/common/naming/textCase';
import { useClassNames } from '@/ui/naming/useClassNames';
import { TermSelect } from '@/ui/readOnly/TermSelect';
import { useSessions } from '@/ui/sessions';
import styles from './ClassDisciplinaryRecords.module.css';

type Row = Record<string, unknown>;

export function ClassDisciplinaryRecords() {
  const cls = useTeacherClass();
  const sessions = useSessions();
  const { classNames } = useClassNames();
  // The current term stands until the user picks one ("" is "All terms").
  const [picked, setPicked] = useState<string | null | undefined>(undefined);
  const section = cls.classSection;
  if (!section) return <Spinner message="Loading your class…" />;

  const classRecord = (section.class ?? {}) as Row;
  const className =
    (classRecord.classNum !== undefined && classNames.length
      ? classNameOf(classRecord.classNum, classNames)
      : '') || titleCase((classRecord.name as string | undefined) ?? null, true);
  const terms = sessions.sessionOfTerm(cls.term?.id)?.terms ?? (cls.term ? [cls.term] : []);
  const termId = picked === undefined ? (cls.term?.id ?? null) : picked;

  return (
    <section className={styles.page}>
      <Header
        title="Disciplinary Records"
        clxName={className}
        classSection={String(section.section ?? '')}
        isOnline={cls.isOnline}
        toolbar={<TermSelect terms={terms} value={termId} onChange={setPicked} />}
      />
      <TeacherDisciplinaryPanel classId={String(section.id)} termId={termId} />
    </section>
  );
}
