// One student: the copy on this computer at once, merged with the server's answer while online
// (and kept for offline visits). The administrator gets every action; teachers see the same
// page read-only.
import { type ReactNode } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { GET_STUDENT } from '../api/studentPageDocuments';
import { Spinner } from '@/ui/components/Spinner';
import { useGradeSystem } from '@/ui/grades';
import { gradeRemarkFor } from '@tvh/common/grades/gradeScale';
import { useServerRefresh } from '@/ui/data/useServerRefresh';
import { KitBadge, KitButton } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { ageInYears } from '@tvh/common/naming/ageInYears';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { displayName } from '@tvh/common/naming/personName';
import { RecordHistoryButton } from '@/ui/ledger';
import { titleCase } from '@tvh/common/naming/textCase';
import { useClassNames } from '@/ui/naming/useClassNames';
import { StudentAvatar, departmentLabel, sexLabel } from '@/ui/students';
import { DetailBlock, FieldGrid, Figure } from '../components/StudentDetailParts';
import { StudentActions } from '../components/StudentActions';
import { WhatsAppConsentPanel } from '../components/WhatsAppConsentPanel';
import { useFollowStudentId } from '../hooks/useFollowStudentId';
import { useStudentHere } from '../hooks/useStudentHere';
import { pickStudentRecord, type StudentRecord } from '../studentForm';
import {
  houseChipText,
  isServerStudentId,
  mergeStudentRecord,
  performanceChip,
  sectionOf,
  shown,
  subjectCount,
  type StudentRecordView,
} from '../studentPageRecord';
import styles from './StudentPage.module.css';

type Rec = Record<string, unknown>;

export interface StudentPageProps {
  readOnly?: boolean;
  /** The clock the age is counted by. */
  now?: () => Date;
}

const obj = (v: unknown): Rec =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Rec) : {};
const num = (v: unknown): number | null => {
  if (v === null || v === undefined || v === '') return null;
  const n = Number(v);
  return Number.isFinite(n) ? n : null;
};
/**
 * The page's average is the mean of every mark of the term; the report card's percentage weighs
 * the CASS scores: said here so the two figures are not read as one.
 */
export const AVERAGE_HINT = "Mean of this term's marks, not the report card's weighted total";

const pickForDB = (r: Rec) => pickStudentRecord(r as StudentRecord);

export function StudentPage({ readOnly = false, now = () => new Date() }: StudentPageProps) {
  const { id = '' } = useParams();
  const navigate = useNavigate();
  const local = useStudentHere(id, 'students_with_class');
  const localRow = local.row;
  const server = useServerRefresh(GET_STUDENT, {
    id,
    store: 'students',
    dataKey: 'student',
    pickForDB,
  });
  const serverRow = obj(server.data?.student);
  const record = mergeStudentRecord(localRow, Object.keys(serverRow).length ? serverRow : null);
  const base = readOnly ? '/teacher/students' : '/admin/students';
  useFollowStudentId(id, localRow?.studentId, (newId) => `${base}/${newId}`);

  if (!id) return <p className={styles.state}>No student was specified.</p>;
  if (!record) {
    if (local.settling || server.loading) return <Spinner message="Loading student…" />;
    return (
      <div className={styles.state}>
        <p>This student could not be found.</p>
        <KitButton kind="ghost" onClick={() => navigate(-1)}>
          Go back
        </KitButton>
      </div>
    );
  }

  const refresh = async () => {
    await local.reload();
    if (server.isOnline) await server.refetch().catch(() => undefined);
  };

  return (
    <section className={styles.page}>
      <div className={styles.topBar}>
        <KitBadge tone={server.isOnline ? 'ok' : 'muted'}>
          {server.isOnline ? 'Online' : 'Offline'}
        </KitBadge>
        <div className={styles.actions}>
          <KitButton
            kind="ghost"
            disabled={server.networkStatus === 4}
            onClick={() => void refresh()}
          >
            Refresh
          </KitButton>
          {readOnly ? null : (
            <StudentActions
              student={record}
              isOnline={server.isOnline}
              onChanged={() => void refresh()}
            />
          )}
        </div>
      </div>
      {server.error ? (
        <p className={styles.warning} role="status">
          {`Live data could not be refreshed (${server.error.message}). Showing the last synced copy.`}
        </p>
      ) : null}
      <StudentHeader record={record} />
      <StudentBody record={record} age={ageInYears(record.dob, now())} />
      {readOnly || !server.isOnline || !isServerStudentId(record.id) ? null : (
        <WhatsAppConsentPanel studentId={String(record.id)} />
      )}
      {server.isOnline && isServerStudentId(record.id) ? (
        <p className={styles.history}>
          <RecordHistoryButton
            student={String(record.id)}
            title={`${displayName({ ...record, __typename: 'Student' })}: record history`}
          >
            Record history (scores, reports, incidents, payments)
          </RecordHistoryButton>
        </p>
      ) : null}
    </section>
  );
}

function StudentHeader({ record: r }: { record: StudentRecordView }) {
  const { classNames } = useClassNames();
  const scale = useGradeSystem();
  const performance = performanceChip(r.averagePercentage, (score) => gradeRemarkFor(score, scale));
  const section = sectionOf(r);
  const cls = obj(section.class);
  const className =
    (cls.classNum !== undefined && classNames.length
      ? classNameOf(cls.classNum, classNames)
      : '') || (cls.name ? titleCase(String(cls.name), true) : '');
  const chips: Array<[string, ReactNode]> = [];
  if (className || section.section)
    chips.push([
      'class',
      `${className || 'Class'}${section.section ? ` · Section ${String(section.section).toUpperCase()}` : ''}`,
    ]);
  const department = departmentLabel(r.department);
  if (department) chips.push(['department', department]);
  if (typeof r.house === 'string' && r.house.trim()) chips.push(['house', houseChipText(r.house)]);
  if (r.isExternalCandidate === true || r.isExternalCandidate === 1)
    chips.push(['external', 'External Candidate']);
  return (
    <header className={styles.header}>
      <StudentAvatar student={r} size="large" />
      <div className={styles.headerText}>
        <h1 className={styles.name}>{displayName({ ...r, __typename: 'Student' })}</h1>
        <p className={styles.muted}>{String(r.studentId ?? '')}</p>
        <div className={styles.chips}>
          {performance ? <KitBadge tone={performance.tone}>{performance.text}</KitBadge> : null}
          {chips.map(([key, text]) => (
            <KitBadge key={key} tone="info">
              {text}
            </KitBadge>
          ))}
          {r.status !== 'ACTIVE' ? (
            <KitBadge tone="warn">{titleCase(String(r.status))}</KitBadge>
          ) : null}
          <KitBadge tone={r.isActive ? 'ok' : 'muted'}>
            {r.isActive ? 'Active' : 'Inactive'}
          </KitBadge>
        </div>
      </div>
    </header>
  );
}

function StudentBody({ record: r, age }: { record: StudentRecordView; age: number | null }) {
  const { classNames } = useClassNames();
  const section = sectionOf(r);
  const cls = obj(section.class);
  const address = obj(r.address);
  const health = obj(r.healthInfo);
  const transport = obj(r.transportation);
  const guardians = Array.isArray(r.guardians) ? r.guardians.map(obj) : [];
  const average = num(r.averagePercentage);
  const gpa = num(r.gpa);
  const awards = Array.isArray(r.awards) ? r.awards.length : (num(r.noOfAwards) ?? 0);
  const subjects = subjectCount(r);
  const className =
    (cls.classNum !== undefined && classNames.length
      ? classNameOf(cls.classNum, classNames)
      : '') || (cls.name ? titleCase(String(cls.name), true) : '');
  const usesTransport = r.transportationSystem === true || r.transportationSystem === 1;
  const street = [address.street, address.city, address.state].map((p) => String(p ?? '').trim());
  const guardianPhones = guardians.map((g) => String(g.phone ?? '').trim()).filter(Boolean);
  const admitted =
    typeof r.yearAdmitted === 'string' ? r.yearAdmitted.slice(0, 10) : r.yearAdmitted;

  const academic: Array<[string, ReactNode]> = [
    ['Class', shown(className)],
    ['Section', shown(section.section ? String(section.section).toUpperCase() : '')],
    ['Department', shown(departmentLabel(r.department))],
    ['No of Subjects', shown(subjects)],
    ['House', shown(r.house)],
    ['Extracurriculars', shown(r.extracurriculars)],
  ];
  if (usesTransport)
    academic.push(
      ['Transportation Driver', shown(transport.driver)],
      ['Route', shown(transport.route)],
    );

  return (
    <>
      <div className={styles.figures}>
        <Figure
          label="Average"
          value={average === null ? '—' : `${Math.round(average)}%`}
          hint={AVERAGE_HINT}
        />
        <Figure label="GPA" value={gpa === null ? '—' : String(Math.round(gpa))} />
        <Figure label="Subjects" value={subjects} />
        <Figure label="Awards" value={awards} />
      </div>
      <div className={styles.blocks}>
        <DetailBlock title="Academic & Enrollment">
          <FieldGrid fields={academic} />
        </DetailBlock>
        <DetailBlock title="Personal Info">
          <FieldGrid
            fields={[
              ['Gender', r.sex ? sexLabel(r.sex) : 'Not set'],
              ['Date of Birth', shown(formatDate(r.dob))],
              ['Age', shown(age)],
              ['Nationality', shown(r.nationality ? titleCase(r.nationality) : '')],
              ['State of Origin', shown(r.soo ? titleCase(r.soo) : '')],
              ['Religion', shown(r.religion ? titleCase(r.religion) : '')],
              ['Preferred Language', shown(r.preferredLanguage)],
              ['Hobbies', shown(r.hobbies)],
            ]}
          />
        </DetailBlock>
        <DetailBlock title="Health Info">
          <FieldGrid
            fields={[
              ['Blood Type', shown(health.bloodType)],
              ['Genotype', shown(health.genotype)],
              ['Allergies', shown(health.allergies)],
              ['Medical Conditions', shown(health.medicalConditions)],
              ['Emergency Contact', shown(health.emergencyContact)],
            ]}
          />
        </DetailBlock>
        <DetailBlock title="Contact Info">
          <FieldGrid
            fields={[
              ['Phone Number', shown(r.phone)],
              ['Email', shown(r.email)],
              ['Home Address', street.some(Boolean) ? street.join(', ') : 'Not set'],
              ['Parent Phone', shown(guardianPhones.join(', '))],
              ['Enrollment Date', shown(admitted)],
            ]}
          />
        </DetailBlock>
        <DetailBlock title="Conduct & Recognition">
          <FieldGrid
            fields={[
              ['Infractions', shown(r.infractions)],
              ['Behavioural Points', shown(num(r.behavioralPoints) ?? 100)],
              ['Personal Awards', shown(r.awards)],
            ]}
          />
        </DetailBlock>
        <DetailBlock title="Guardians">
          {guardians.length === 0 ? (
            <p className={styles.muted}>No guardians on file</p>
          ) : (
            <div className={styles.guardians}>
              {guardians.map((g, i) => (
                <article key={i} className={styles.guardian} aria-label={`Guardian ${i + 1}`}>
                  <strong>{shown(g.name)}</strong>
                  <span className={styles.muted}>{shown(g.relationship)}</span>
                  <span>{shown(g.phone)}</span>
                  <span>{shown(g.email)}</span>
                  <span className={styles.muted}>{shown(g.address)}</span>
                </article>
              ))}
            </div>
          )}
        </DetailBlock>
      </div>
    </>
  );
}
