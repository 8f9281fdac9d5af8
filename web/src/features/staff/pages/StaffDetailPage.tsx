// The administrator's read-only page of one teacher or non-teaching staff member: the copy on
// this computer at once, refreshed from the server while online (and kept for offline visits).
import type { TypedDocumentNode } from '@apollo/client';
import type { ReactNode } from 'react';
import { useNavigate, useParams } from 'react-router-dom';
import { GET_NON_TEACHING_STAFF_DETAIL, GET_TEACHER_DETAIL } from '../api/staffDocuments';
import { TeacherAvailabilitySummary } from '@/ui/availability';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useServerRefresh } from '@/ui/data/useServerRefresh';
import { KitBadge, KitButton, labelWithCount, type KitBadgeTone } from '@/ui/kit';
import { classNameOf } from '@tvh/common/naming/classNameOf';
import { staffDisplayName } from '@tvh/common/naming/personName';
import { titleCase } from '@tvh/common/naming/textCase';
import { useClassNames } from '@/ui/naming/useClassNames';
import {
  Chips,
  DetailSection,
  Empty,
  Field,
  Fields,
  Item,
  Items,
  textOr,
} from '../components/DetailParts';
import { RemoveFromStaffButton } from '../components/RemoveFromStaffButton';
import { StaffPhoto } from '../components/StaffCard';
import { StaffEmailConfirmation } from '../components/StaffEmailConfirmation';
import { enumWords } from '../enumOptions';
import { listOf, mergeStaffRecord, pickStaffForDB, pickTeacherForDB } from '../staffDetailRecord';
import {
  formatDateTime,
  formatDayLocal,
  formatDayUtc,
  licenceMark,
  maskAccountNumber,
} from '../staffFormat';
import styles from './StaffDetailPage.module.css';

type Rec = Record<string, unknown>;

interface Kind {
  teacher: boolean;
  view: string;
  store: string;
  /** Its detail read, whose answer holds the record under `dataKey`. */
  document: TypedDocumentNode<{ [key: string]: Rec | null }, { id: string }>;
  dataKey: string;
  pick: (r: Rec) => Rec;
  texts: {
    none: string;
    loading: string;
    missing: string;
    offline: string;
    deleted: string;
  };
}

const TEACHER: Kind = {
  teacher: true,
  view: 'teacher_full_profile',
  store: 'teachers',
  document: GET_TEACHER_DETAIL,
  dataKey: 'teacher',
  pick: pickTeacherForDB,
  texts: {
    none: 'No teacher was specified.',
    loading: 'Loading teacher record…',
    missing: 'This teacher could not be found.',
    offline: "No local record for this teacher, and you're offline.",
    deleted: 'This teacher record has been soft-deleted',
  },
};

const STAFF: Kind = {
  teacher: false,
  view: 'non_teaching_staff_with_details',
  store: 'non_teaching_staff',
  document: GET_NON_TEACHING_STAFF_DETAIL,
  dataKey: 'nonTeachingStaff',
  pick: pickStaffForDB,
  texts: {
    none: 'No staff member was specified.',
    loading: 'Loading staff record…',
    missing: 'This staff member could not be found.',
    offline: "No local record for this staff member, and you're offline.",
    deleted: 'This staff record has been soft-deleted',
  },
};

const obj = (v: unknown): Rec =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Rec) : {};
const strings = (v: unknown): string[] =>
  Array.isArray(v)
    ? v.map((x) => (typeof x === 'string' ? x : textOr(obj(x).name, ''))).filter(Boolean)
    : [];

function statusTone(status: unknown): KitBadgeTone {
  return status === 'APPROVED' ? 'ok' : status === 'DISAPPROVED' ? 'bad' : 'warn';
}

function Licence({ expiry }: { expiry: unknown }) {
  const day = formatDayUtc(expiry);
  if (!day) return null;
  const mark = licenceMark(expiry);
  return (
    <>
      {day}
      {mark === 'expired' ? <span className={styles.danger}> (expired)</span> : null}
      {mark === 'soon' ? <span className={styles.warning}> (expiring soon)</span> : null}
    </>
  );
}

function Stars({ rating }: { rating: unknown }) {
  const value = Number(rating);
  if (!Number.isFinite(value) || value <= 0)
    return <span className={styles.muted}>No ratings yet</span>;
  const filled = Math.round(value);
  return (
    <span aria-label={`${value.toFixed(1)} / 5`}>
      <span className={styles.stars} aria-hidden="true">
        {'★'.repeat(Math.min(5, filled))}
        {'☆'.repeat(Math.max(0, 5 - filled))}
      </span>{' '}
      {value.toFixed(1)} / 5
    </span>
  );
}

function personTag(p: Rec): string {
  return /teacher/i.test(String(p.staffType ?? '')) ? 'Teacher' : 'Non-Teaching Staff';
}

function StaffDetail({ kind }: { kind: Kind }) {
  const { id = '' } = useParams();
  const navigate = useNavigate();
  const { classNames } = useClassNames();
  const local = useLoadFromDB<Rec>({ store: kind.view, id, enabled: !!id });
  const server = useServerRefresh(kind.document, {
    id,
    store: kind.store,
    dataKey: kind.dataKey,
    pickForDB: kind.pick,
  });
  const localRow = local.items[0] ?? null;
  const serverRow = obj(server.data?.[kind.dataKey]);
  const record = mergeStaffRecord(localRow, Object.keys(serverRow).length ? serverRow : null);

  if (!id) return <p className={styles.state}>{kind.texts.none}</p>;
  if (!record) {
    if (local.loading || server.loading)
      return <p className={styles.state}>{kind.texts.loading}</p>;
    return (
      <div className={styles.state}>
        <p>{server.isOnline ? kind.texts.missing : kind.texts.offline}</p>
        <KitButton kind="ghost" onClick={() => navigate(-1)}>
          Go back
        </KitButton>
      </div>
    );
  }

  const r = record;
  const address = obj(r.address);
  const contact = obj(r.emergencyContact);
  const coords = obj(r.addressCoordinates);
  const bank = obj(r.bankDetails);
  const validId = obj(r.validId);
  // The server's answer names them attendanceRecords for both kinds of staff; a teacher's local
  // copy keeps them as recentAttendance.
  const attendance = Array.isArray(serverRow.attendanceRecords)
    ? (serverRow.attendanceRecords as Rec[])
    : listOf(null, localRow, kind.teacher ? 'recentAttendance' : 'attendanceRecords');
  const reviews = listOf(r, localRow, 'performanceReviews');
  const documents = listOf(r, localRow, 'documents');
  const deleted = r._deleted === true || r._deleted === 1;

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
        <div className={styles.topActions}>
          <KitButton
            kind="ghost"
            disabled={server.networkStatus === 4}
            onClick={() => void refresh()}
          >
            Refresh
          </KitButton>
          <KitButton kind="ghost" onClick={() => navigate(`../edit/${id}`, { relative: 'path' })}>
            Edit
          </KitButton>
          <RemoveFromStaffButton staff={r} />
        </div>
      </div>
      {server.error ? (
        <p className={styles.warningBanner}>
          Live data could not be refreshed ({server.error.message}). Showing the last synced copy.
        </p>
      ) : null}
      {deleted ? (
        <p className={styles.dangerBanner}>
          {kind.texts.deleted}
          {r.deletedAt ? ` on ${formatDayLocal(r.deletedAt)}` : ''}.
        </p>
      ) : null}

      <header className={styles.header}>
        <StaffPhoto person={r} large />
        <div className={styles.headerText}>
          <h1 className={styles.name}>{staffDisplayName(r)}</h1>
          <span className={styles.muted}>{textOr(r.email, '')}</span>
          <div className={styles.chips}>
            <KitBadge tone={statusTone(r.status)}>{enumWords(r.status ?? 'PENDING')}</KitBadge>
            <KitBadge tone={r.isActive === false || r.isActive === 0 ? 'muted' : 'ok'}>
              {r.isActive === false || r.isActive === 0 ? 'Inactive' : 'Active'}
            </KitBadge>
            {kind.teacher ? (
              <>
                {r.staffType ? <KitBadge tone="info">{enumWords(r.staffType)}</KitBadge> : null}
                {r.employmentType ? (
                  <KitBadge tone="info">{enumWords(r.employmentType)}</KitBadge>
                ) : null}
                {r.classTeacher ? <KitBadge tone="info">Class Teacher</KitBadge> : null}
                {r.departmentHead ? <KitBadge tone="info">Dept. Head</KitBadge> : null}
              </>
            ) : (
              <>
                {r.role ? <span className={styles.teal}>{enumWords(r.role)}</span> : null}
                {r.roleCategory ? (
                  <KitBadge tone="info">{enumWords(r.roleCategory)}</KitBadge>
                ) : null}
              </>
            )}
          </div>
        </div>
        {kind.teacher ? (
          <div className={styles.rating}>
            <Stars rating={r.studentRatings} />
            <span className={styles.muted}>Student rating</span>
          </div>
        ) : null}
      </header>

      <DetailSection title="Identity & Contact">
        <Fields>
          {/* Shown on purpose, for the school to quote to support, like the record ID below. */}
          <Field label={kind.teacher ? 'Teacher ID' : 'Staff ID'} identifier>
            {textOr(r.id)}
          </Field>
          <Field label="First name">{textOr(r.firstName)}</Field>
          <Field label="Last name">{textOr(r.lastName)}</Field>
          <Field label="Email">{textOr(r.email)}</Field>
          <Field label="Phone">{textOr(r.phone)}</Field>
          <Field label="Date of birth">{formatDayUtc(r.dob)}</Field>
          <Field label="Sex">{enumWords(r.sex)}</Field>
          {kind.teacher ? <Field label="Role">{enumWords(r.role)}</Field> : null}
          <Field label="School">{textOr(obj(r.school).name)}</Field>
        </Fields>
        <StaffEmailConfirmation staffId={id} />
      </DetailSection>

      <DetailSection title="Address & Emergency Contact">
        <Fields>
          <Field label="Street">{textOr(address.street)}</Field>
          <Field label="City">{textOr(address.city)}</Field>
          <Field label="State">{textOr(address.state)}</Field>
          <Field label="Country">{textOr(address.country)}</Field>
          <Field label="Zip">{textOr(address.zip)}</Field>
          <Field label="Postal code">{textOr(address.postalCode)}</Field>
          <Field label="Coordinates">
            {coords.lat !== undefined && coords.lat !== null
              ? `${String(coords.lat)}, ${String(coords.lng)}`
              : ''}
          </Field>
          <Field label="Emergency contact name">{textOr(contact.name)}</Field>
          <Field label="Relationship">{textOr(contact.relationship)}</Field>
          <Field label="Phone">{textOr(contact.phone)}</Field>
          <Field label="Email">{textOr(contact.email)}</Field>
          <Field label="Address">{textOr(contact.address)}</Field>
        </Fields>
      </DetailSection>

      <DetailSection title="Employment">
        <Fields>
          <Field label="Employment type">{enumWords(r.employmentType)}</Field>
          <Field label="Employment date">{formatDayUtc(r.employmentDate)}</Field>
          <Field label="Department">{enumWords(r.department)}</Field>
          {kind.teacher ? <Field label="Specialization">{textOr(r.specialization)}</Field> : null}
          <Field label="Qualification">{textOr(r.qualification)}</Field>
          <Field label="Experience (years)">{textOr(r.experienceYears)}</Field>
          <Field label="Salary">{textOr(r.salary)}</Field>
        </Fields>
      </DetailSection>

      {kind.teacher ? (
        <TeacherSections r={r} localRow={localRow} classNames={classNames} />
      ) : (
        <StaffSections r={r} />
      )}

      <DetailSection title="Financial">
        <Fields>
          <Field label="Account name">{textOr(bank.accountName)}</Field>
          <Field label="Account number">{maskAccountNumber(bank.accountNumber)}</Field>
          <Field label="Bank name">{textOr(bank.bankName)}</Field>
        </Fields>
      </DetailSection>

      <DetailSection title="Identification & Documents">
        <Fields>
          <Field label="ID name/type">{textOr(validId.name)}</Field>
          {kind.teacher ? <Field label="ID number">{textOr(validId.id)}</Field> : null}
          <Field label="ID image">
            {typeof validId.image === 'string' && validId.image ? (
              <a href={validId.image} target="_blank" rel="noreferrer">
                Open
              </a>
            ) : (
              'Not provided'
            )}
          </Field>
        </Fields>
        {documents.length ? (
          <Items>
            {documents.map((d, i) => (
              <Item key={String(d.id ?? i)}>
                <strong>{textOr(d.name)}</strong>
                <span>{enumWords(d.type)}</span>
                {d.expiryDate ? <span>Expires {formatDayUtc(d.expiryDate)}</span> : null}
              </Item>
            ))}
          </Items>
        ) : (
          <Empty>No documents uploaded</Empty>
        )}
      </DetailSection>

      <DetailSection title="Certifications, Duties & Permissions">
        <Chips items={strings(r.certifications)} empty="No certifications on file" />
        <Chips
          items={strings(r.assignedDuties).map((d) => enumWords(d))}
          empty="No assigned duties"
        />
        <Chips
          items={strings(r.permissions).map((p) => enumWords(p))}
          empty="No elevated permissions granted"
        />
      </DetailSection>

      <DetailSection title="Awards & Recognition">
        <Empty>No award data available for staff records</Empty>
      </DetailSection>

      {/* Counted once the records are known: the local copy carries none until the server
          has answered (or cannot be asked). */}
      <DetailSection
        title={labelWithCount(
          'Attendance & Performance Reviews',
          attendance.length,
          attendance.length > 0 || !server.loading,
        )}
      >
        {attendance.length ? (
          <Items>
            {attendance.slice(0, 10).map((a, i) => (
              <Item key={String(a.id ?? i)}>
                {formatDayUtc(a.date)} · {enumWords(a.status)}
                {a.late ? ' · Late' : ''}
                {a.earlyDeparture ? ' · Early departure' : ''}
                {a.signInTime ? ` · In ${formatDateTime(a.signInTime)}` : ''}
              </Item>
            ))}
          </Items>
        ) : (
          <Empty>No attendance records</Empty>
        )}
        {reviews.length ? (
          <Items>
            {reviews.map((rv, i) => (
              <Item key={String(rv.id ?? i)}>
                {textOr(rv.review)}
                {rv.createdAt ? (
                  <span className={styles.muted}>{formatDayLocal(rv.createdAt)}</span>
                ) : null}
              </Item>
            ))}
          </Items>
        ) : (
          <Empty>No performance reviews on file</Empty>
        )}
      </DetailSection>

      <DetailSection title="System & Audit">
        <Fields>
          <Field label="Record ID" identifier>
            {textOr(r.id)}
          </Field>
          <Field label="Staff type">{kind.teacher ? 'Teacher' : 'Non-Teaching Staff'}</Field>
          {kind.teacher ? <Field label="Created">{formatDateTime(r.createdAt)}</Field> : null}
          <Field label="Last updated">{formatDateTime(r.updatedAt)}</Field>
          <Field label="Last login">{formatDateTime(r.lastLogin)}</Field>
          <Field label="Push-enabled devices">
            {String(listOf(r, localRow, 'pushSubscriptions').length)}
          </Field>
        </Fields>
      </DetailSection>
    </section>
  );
}

function TeacherSections({
  r,
  localRow,
  classNames,
}: {
  r: Rec;
  localRow: Rec | null;
  classNames: string[];
}) {
  const cls = obj(r.class);
  const clsClass = obj(cls.class);
  const breakdown = obj(obj(r.teachingLoadBreakdown).byDay);
  const subjects = listOf(r, localRow, 'subjects');
  const qualifications = listOf(r, localRow, 'qualifications');
  const aids = listOf(r, localRow, 'teachingAids');
  const licence = obj(r.teachingLicense);
  const questions = listOf(r, localRow, 'questions');
  const count = (own: unknown, fallback: number) =>
    own !== null && own !== undefined ? String(own) : String(fallback);
  const assigned = cls.id
    ? `${classNameOf(clsClass.classNum, classNames) || textOr(clsClass.name, '')} ${textOr(cls.section, '')}`.trim()
    : '';
  return (
    <>
      <DetailSection title="Academic Profile">
        <Fields>
          <Field label="Assigned class">{assigned}</Field>
          <Field label="Teaching load (hrs/week)">{textOr(r.teachingLoad)}</Field>
          <Field label="Lesson plans submitted">{textOr(r.lessonPlansSubmitted)}</Field>
          <Field label="Attendance rate">
            {r.attendanceRate !== null && r.attendanceRate !== undefined
              ? `${Math.round(Number(r.attendanceRate))}%`
              : ''}
          </Field>
          {/* The listed subjects are counted when there are some: the local table holds 0 for a
              row written without a count. */}
          <Field label="Subjects taught">
            {subjects.length ? String(subjects.length) : count(localRow?.noOfSubjects, 0)}
          </Field>
          <Field label="Questions authored">
            {count(localRow?.noOfQuestions ?? localRow?.questionCount, questions.length)}
          </Field>
          {localRow?.noOfStudents !== null && localRow?.noOfStudents !== undefined ? (
            <Field label="Students (offline count)">{String(localRow.noOfStudents)}</Field>
          ) : null}
          <Field label="Licence number">{textOr(licence.number)}</Field>
          <Field label="Licence expiry">
            <Licence expiry={licence.expiryDate} />
          </Field>
        </Fields>
        <h3 className={styles.subTitle}>Weekly load breakdown</h3>
        <div className={styles.week}>
          {(['MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY'] as const).map((day) => (
            <span key={day} className={styles.day}>
              <span className={styles.muted}>{day.slice(0, 3)}</span>
              {Number(breakdown[day] ?? 0) || 0}h
            </span>
          ))}
        </div>
        <h3 className={styles.subTitle}>Subjects &amp; classes</h3>
        {subjects.length ? (
          <Items>
            {subjects.map((s, i) => (
              <Item key={String(s.id ?? i)}>
                <strong>{titleCase(obj(s.subject).name ?? 'Unknown subject', true)}</strong>
                <span>
                  Classes:{' '}
                  {Array.isArray(s.classes) && s.classes.length
                    ? s.classes.map((c) => classNameOf(c, classNames) || String(c)).join(', ')
                    : 'none set'}
                </span>
              </Item>
            ))}
          </Items>
        ) : (
          <Empty>No subjects assigned</Empty>
        )}
        <h3 className={styles.subTitle}>Qualifications</h3>
        {qualifications.length ? (
          <Items>
            {qualifications.map((q, i) => (
              <Item key={String(q.id ?? i)}>
                <strong>{textOr(q.degree)}</strong> {textOr(q.institution, '')} {textOr(q.year, '')}
              </Item>
            ))}
          </Items>
        ) : (
          <Empty>No qualifications on file</Empty>
        )}
      </DetailSection>
      <DetailSection title="Availability">
        <TeacherAvailabilitySummary teacherId={String(r.id ?? localRow?.id ?? '')} />
      </DetailSection>
      <DetailSection title="Teaching Aids">
        {aids.length ? (
          <Items>
            {aids.map((a, i) => {
              const url = (a.fileUrl ?? a.url) as string | undefined;
              return (
                <Item key={String(a.id ?? i)}>
                  <strong>{textOr(a.title)}</strong>
                  <span>
                    {textOr(a.type, 'Resource')}
                    {a.isPublic ? ' · Public' : ' · Private'}
                  </span>
                  <span className={styles.muted}>{formatDayUtc(a.dateUploaded)}</span>
                  {url ? (
                    <a href={url} target="_blank" rel="noreferrer">
                      Open
                    </a>
                  ) : null}
                </Item>
              );
            })}
          </Items>
        ) : (
          <Empty>No teaching aids uploaded</Empty>
        )}
      </DetailSection>
    </>
  );
}

function PersonLine({ person }: { person: Rec }): ReactNode {
  return (
    <Item>
      <strong>{staffDisplayName(person)}</strong>
      <KitBadge tone="muted">{personTag(person)}</KitBadge>
    </Item>
  );
}

function StaffSections({ r }: { r: Rec }) {
  const supervisor = obj(r.supervisor);
  const reports = Array.isArray(r.subordinates) ? (r.subordinates as Rec[]) : [];
  const equipment = Array.isArray(r.assignedEquipment) ? (r.assignedEquipment as Rec[]) : [];
  const licence = obj(r.license);
  return (
    <>
      <DetailSection title="Role & Supervision">
        <Fields>
          <Field label="Role">{enumWords(r.role)}</Field>
          <Field label="Role category">{enumWords(r.roleCategory)}</Field>
          <Field label="Department">{enumWords(r.department)}</Field>
          <Field label="Shift">{enumWords(r.shift)}</Field>
        </Fields>
        <h3 className={styles.subTitle}> Supervisor</h3>
        {supervisor.id ? (
          <Items>
            <PersonLine person={supervisor} />
          </Items>
        ) : (
          <Empty>No supervisor assigned</Empty>
        )}
        <h3 className={styles.subTitle}>
          {' '}
          Direct reports{reports.length ? ` (${reports.length})` : ''}
        </h3>
        {reports.length ? (
          <Items>
            {reports.map((p, i) => (
              <PersonLine key={String(p.id ?? i)} person={p} />
            ))}
          </Items>
        ) : (
          <Empty>No direct reports</Empty>
        )}
      </DetailSection>
      <DetailSection title="Assigned Equipment">
        {equipment.length ? (
          <Items>
            {equipment.map((e, i) => (
              <Item key={String(e.id ?? i)}>
                <strong>{textOr(e.name)}</strong>
                <span>S/N: {textOr(e.serialNumber, '—')}</span>
                {e.assignedDate ? <span> · Assigned {formatDayUtc(e.assignedDate)}</span> : null}
              </Item>
            ))}
          </Items>
        ) : (
          <Empty>No equipment assigned</Empty>
        )}
      </DetailSection>
      <DetailSection title="License">
        <Fields>
          <Field label="License number">{textOr(licence.number)}</Field>
          <Field label="License type">{textOr(licence.type)}</Field>
          <Field label="Expiry">
            <Licence expiry={licence.expiryDate} />
          </Field>
        </Fields>
      </DetailSection>
    </>
  );
}

export function AdminTeacherDetail() {
  return <StaffDetail kind={TEACHER} />;
}

export function AdminNonTeachingStaffDetail() {
  return <StaffDetail kind={STAFF} />;
}
