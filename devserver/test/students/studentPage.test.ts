/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { print } from 'graphql';
import { describe, expect, it } from 'vitest';
import { GET_PARENT_STUDENT_LINKS } from '../../../web/src/sync/operations/parentDocuments.js';
import {
  CREATE_PARENT,
  CREATE_PARENT_STUDENT_LINK,
  GET_PARENTS,
  REJECT_PARENT_STUDENT_LINK,
  VERIFY_PARENT_STUDENT_LINK,
} from '../../../web/src/features/students/api/parentDocuments.js';
import {
  CREATE_DISCIPLINARY_RECORD,
  TEACHER_DISCIPLINARY_RECORDS,
  UPDATE_DISCIPLINARY_RECORD,
} from '../../../web/src/sync/operations/disciplineDocuments.js';
import { DELETE_DISCIPLINARY_RECORD } from '../../../web/src/features/welfare/api/disciplineDocuments.js';
import {
  AWARD_HOUSE_POINTS,
  GET_GAMIFICATION_SETTINGS,
} from '../../../web/src/sync/operations/studentPageDocuments.js';
import {
  DELETE_STUDENT,
  GET_STUDENT,
  RECORD_WHATSAPP_CONSENT,
  STUDENT_FEES,
  WHATSAPP_CONSENTS,
} from '../../../web/src/features/students/api/studentPageDocuments.js';
import { codeOf, useServer } from '../support/harness.js';
import { pullAll } from '../support/syncHelpers.js';

const CLASS = 'c0000000000000000000000a';
const SEC_A = 'a0000000000000000000000a';
const SEC_B = 'a0000000000000000000000b';
const ADA = 'b0000000000000000000000a';
const MUSA = 'b0000000000000000000000b';
const PARENT = 'f0000000000000000000000a';
const PENDING = 'd0000000000000000000000a';
const SESSION = '50000000000000000000000a';
const TERM = '70000000000000000000000a';
const OLD_TERM = '70000000000000000000000b';
const TEACHER = 'e0000000000000000000000a';
const BILL = '1b000000000000000000000a';

describe('the student page and parent links', () => {
  const s = useServer();

  async function school() {
    return s.client.seed({
      school: {
        email: 'head@school.test',
        sessionId: SESSION,
        houses: [{ id: 'h1', name: 'Red' }],
        gamificationSettings: { disciplinaryHousePointsEnabled: true },
      },
      teachers: [{ id: TEACHER, email: 'ct@school.test', class: SEC_A }],
      records: {
        classes: [{ id: CLASS, name: 'JSS 1', classNum: 0, sections: [SEC_A, SEC_B] }],
        class_sections: [
          { id: SEC_A, class: CLASS, section: 'A', students: [ADA], classTeacher: TEACHER },
          { id: SEC_B, class: CLASS, section: 'B', students: [MUSA] },
        ],
        sessions: [{ id: SESSION, year: 2025, terms: [OLD_TERM, TERM], currentTerm: 1 }],
        terms: [
          { id: OLD_TERM, name: 'First Term', session: SESSION },
          { id: TERM, name: 'Second Term', session: SESSION },
        ],
        students: [
          {
            id: ADA,
            firstName: 'ada',
            lastName: 'obi',
            studentId: 'js001',
            class: SEC_A,
            behavioralPoints: 90,
            guardians: [{ name: 'Ngozi Obi', phone: '+234 801 000 0001' }],
          },
          { id: MUSA, firstName: 'musa', lastName: 'bello', studentId: 'js002', class: SEC_B },
        ],
        parents: [
          { id: PARENT, name: 'Ngozi Obi', email: 'ngozi@home.test', phone: '2348010000002' },
        ],
        parent_student_links: [
          { id: PENDING, parent: PARENT, student: ADA, relationship: 'MOTHER', status: 'PENDING' },
        ],
        invoices: [
          {
            id: BILL,
            student: ADA,
            term: TERM,
            totalAmount: 50000,
            items: [{ description: 'Tuition', amount: 50000 }],
          },
          { student: ADA, term: OLD_TERM, totalAmount: 10000 },
        ],
        payments: [
          {
            student: ADA,
            invoice: BILL,
            amount: 20000,
            status: 'SUCCESSFUL',
            paymentMethod: 'CASH',
          },
          { student: ADA, invoice: BILL, amount: 5000, status: 'FAILED', paymentMethod: 'CARD' },
        ],
      },
    });
  }

  it('approves and rejects requests, and links a new parent account at once', async () => {
    const seeded = await school();
    const token = seeded.school.token;
    const pending = await s.client.gql(
      print(GET_PARENT_STUDENT_LINKS),
      { status: 'PENDING' },
      token,
    );
    expect(pending.data?.parentStudentLinks).toMatchObject([
      {
        id: PENDING,
        status: 'PENDING',
        parent: { id: PARENT, name: 'Ngozi Obi', email: 'ngozi@home.test' },
        student: { id: ADA, firstName: 'ada', studentId: 'js001' },
      },
    ]);
    const verified = await s.client.gql(
      print(VERIFY_PARENT_STUDENT_LINK),
      { linkId: PENDING },
      token,
    );
    expect(verified.data?.verifyParentStudentLink).toEqual({ id: PENDING, status: 'VERIFIED' });
    const again = await s.client.gql(print(REJECT_PARENT_STUDENT_LINK), { linkId: PENDING }, token);
    expect(codeOf(again)).toBe('BAD_USER_INPUT');

    const made = await s.client.gql(
      print(CREATE_PARENT),
      { input: { name: 'Sani Bello', email: ' Sani@Home.test ', password: 'secret1', phone: '' } },
      token,
    );
    const parent = (made.data as any).createParent;
    expect(parent).toMatchObject({ name: 'Sani Bello', email: 'sani@home.test' });
    const twice = await s.client.gql(
      print(CREATE_PARENT),
      { input: { name: 'X', email: 'sani@home.test', password: 'secret1' } },
      token,
    );
    expect(twice.errors?.[0].message).toBe('A parent account with this e-mail already exists.');
    const listed = await s.client.gql(print(GET_PARENTS), { search: '' }, token);
    expect(JSON.stringify(listed.data)).not.toContain('scrypt');

    const linked = await s.client.gql(
      print(CREATE_PARENT_STUDENT_LINK),
      { parentId: parent.id, studentId: MUSA, relationship: 'FATHER' },
      token,
    );
    expect((linked.data as any).createParentStudentLink.status).toBe('VERIFIED');
    const active = await s.client.gql(
      print(GET_PARENT_STUDENT_LINKS),
      { status: 'VERIFIED' },
      token,
    );
    expect((active.data as any).parentStudentLinks.map((l: any) => l.student.id).sort()).toEqual(
      [ADA, MUSA].sort(),
    );
  });

  it('a rejection keeps its reason, and a teacher cannot read the links', async () => {
    const seeded = await school();
    const rejected = await s.client.gql(
      print(REJECT_PARENT_STUDENT_LINK),
      { linkId: PENDING, reason: 'Not a guardian on file' },
      seeded.school.token,
    );
    expect(rejected.data?.rejectParentStudentLink).toEqual({
      id: PENDING,
      status: 'REJECTED',
      rejectionReason: 'Not a guardian on file',
    });
    const teacher = await s.client.gql(
      print(GET_PARENT_STUDENT_LINKS),
      {},
      seeded.teachers[0].token,
    );
    expect(codeOf(teacher)).toBe('FORBIDDEN');
  });

  it('deleting a student takes them out of their section and their parent links', async () => {
    const seeded = await school();
    const token = seeded.school.token;
    const answer = await s.client.gql(print(DELETE_STUDENT), { id: ADA }, token);
    expect(answer.data?.deleteStudent).toEqual({
      success: true,
      message: 'Student deleted.',
      id: ADA,
    });
    const read = await s.client.gql(print(GET_STUDENT), { id: ADA }, token);
    expect(codeOf(read)).toBe('NOT_FOUND');
    const links = await s.client.gql(print(GET_PARENT_STUDENT_LINKS), {}, token);
    expect((links.data as any).parentStudentLinks).toEqual([]);
  });

  it('reads one student, with the class teacher limited to their own class', async () => {
    const seeded = await school();
    const own = await s.client.gql(print(GET_STUDENT), { id: ADA }, seeded.teachers[0].token);
    expect((own.data as any).student).toMatchObject({
      id: ADA,
      behavioralPoints: 90,
      class: { id: SEC_A, section: 'A', class: { id: CLASS, name: 'JSS 1' } },
    });
    const other = await s.client.gql(print(GET_STUDENT), { id: MUSA }, seeded.teachers[0].token);
    expect(codeOf(other)).toBe('FORBIDDEN');
  });

  it('keeps disciplinary records, lists a class by where its students are now', async () => {
    const seeded = await school();
    const token = seeded.school.token;
    const made = await s.client.gql(
      print(CREATE_DISCIPLINARY_RECORD),
      {
        input: {
          student: ADA,
          term: TERM,
          date: '2025-02-03T00:00:00.000Z',
          title: ' Fight at break ',
          severity: 'MAJOR',
          witnesses: ['Mr Bello'],
          school: seeded.school.id,
        },
      },
      token,
    );
    const record = (made.data as any).createDisciplinaryRecord;
    expect(record).toMatchObject({ title: 'Fight at break', status: 'OPEN' });
    const updated = await s.client.gql(
      print(UPDATE_DISCIPLINARY_RECORD),
      { input: { id: record.id, parentNotified: true, parentNotifiedAt: '2025-02-04T10:00:00Z' } },
      token,
    );
    expect(updated.data?.updateDisciplinaryRecord).toMatchObject({ parentNotified: true });
    const read = (input: Record<string, unknown>, as = token) =>
      s.client.gql(print(TEACHER_DISCIPLINARY_RECORDS), { input }, as);
    const forClass = await read({ class: SEC_A, term: TERM, limit: 200 });
    expect((forClass.data as any).disciplinaryRecords.items).toMatchObject([
      {
        id: record.id,
        severity: 'MAJOR',
        witnesses: ['Mr Bello'],
        student: { id: ADA, firstName: 'ada' },
        term: { id: TERM, name: 'Second Term' },
      },
    ]);
    expect((await read({ class: SEC_B })).data?.disciplinaryRecords).toMatchObject({ total: 0 });
    const teacher = await read({ class: SEC_A }, seeded.teachers[0].token);
    expect((teacher.data as any).disciplinaryRecords.total).toBe(1);
    const bad = await s.client.gql(
      print(CREATE_DISCIPLINARY_RECORD),
      { input: { student: ADA, term: TERM, date: '2025-02-03', title: '   ' } },
      token,
    );
    expect(bad.errors?.[0].message).toBe('Give the record a title.');
  });

  it("deletes a record for its school's administrator only, leaving a tombstone and a ledger entry", async () => {
    const seeded = await school();
    const token = seeded.school.token;
    const made = await s.client.gql(
      print(CREATE_DISCIPLINARY_RECORD),
      {
        input: {
          student: ADA,
          term: TERM,
          date: '2025-02-03T00:00:00.000Z',
          title: 'Fighting at break',
          school: seeded.school.id,
        },
      },
      token,
    );
    const id = (made.data as any).createDisciplinaryRecord.id as string;
    const remove = (as: string, target = id) =>
      s.client.gql(print(DELETE_DISCIPLINARY_RECORD), { id: target }, as);
    const before = await pullAll(s.client, 'GetDisciplinaryRecordChanges', token, {
      id: seeded.school.id,
      type: 'admin',
    });

    expect(codeOf(await remove(seeded.teachers[0].token))).toBe('FORBIDDEN');
    const stranger = await s.client.seed({ school: { email: 'other@school.test' } });
    expect(codeOf(await remove(stranger.school.token))).toBe('NOT_FOUND');

    const done = await remove(token);
    expect(done.data?.deleteDisciplinaryRecord).toEqual({
      success: true,
      message: 'Disciplinary record deleted',
      id,
    });
    const after = await pullAll(
      s.client,
      'GetDisciplinaryRecordChanges',
      token,
      { id: seeded.school.id, type: 'admin' },
      before.lastSync,
    );
    expect(after.items).toEqual([expect.objectContaining({ id, _deleted: true })]);
    expect(codeOf(await remove(token))).toBe('NOT_FOUND');
    const history = await s.client.gql(
      `query RecordHistory($model: String!, $id: ID!) { recordHistory(model: $model, id: $id) { action } }`,
      { model: 'DisciplinaryRecord', id },
      token,
    );
    expect((history.data as any).recordHistory.map((e: any) => e.action)).toEqual([
      'INCIDENT_DELETED',
      'INCIDENT_RECORDED',
    ]);
  });

  it('answers the points settings, and takes points off a house of the school only', async () => {
    const seeded = await school();
    const token = seeded.school.token;
    const settings = await s.client.gql(
      print(GET_GAMIFICATION_SETTINGS),
      { schoolId: seeded.school.id },
      token,
    );
    expect((settings.data as any).gamificationSettings).toMatchObject({
      disciplinaryHousePointsEnabled: true,
      enabled: false,
    });
    expect((settings.data as any).gamificationSettings.rules).toHaveLength(28);
    const award = (houseId: string) =>
      s.client.gql(
        print(AWARD_HOUSE_POINTS),
        { schoolId: seeded.school.id, houseId, amount: -5, reason: 'Disciplinary: Conduct' },
        token,
      );
    expect((await award('h1')).data?.awardHousePoints).toHaveProperty('id');
    expect(codeOf(await award('nope'))).toBe('NOT_FOUND');
  });

  it('works out the fees and keeps the consents a parent decided', async () => {
    const seeded = await school();
    const token = seeded.school.token;
    const fees = (await s.client.gql(print(STUDENT_FEES), { studentId: ADA }, token)).data as any;
    expect(fees.studentFees).toMatchObject({
      currentTermId: TERM,
      totalOutstanding: 40000,
      currentTermBalance: 30000,
      previousBalance: 10000,
      totalPaid: 20000,
    });
    expect(fees.studentFees.invoices[0]).toMatchObject({
      termName: 'Second Term',
      sessionLabel: '2025/2026',
      isCurrentTerm: true,
      status: 'PARTIALLY_PAID',
      totalAmount: 50000,
      balance: 30000,
    });

    const consents = await s.client.gql(print(WHATSAPP_CONSENTS), { studentId: ADA }, token);
    expect((consents.data as any).whatsAppConsents).toEqual([
      { phone: '2348010000001', name: 'Ngozi Obi', status: null, source: null },
    ]);
    const ticked = await s.client.gql(
      print(RECORD_WHATSAPP_CONSENT),
      { studentId: ADA, phone: '2348010000001', consented: true },
      token,
    );
    expect((ticked.data as any).recordWhatsAppConsent[0]).toMatchObject({
      status: 'OPTED_IN',
      source: 'ADMIN_RECORDED',
    });
    const stranger = await s.client.gql(
      print(RECORD_WHATSAPP_CONSENT),
      { studentId: ADA, phone: '999', consented: true },
      token,
    );
    expect(codeOf(stranger)).toBe('BAD_USER_INPUT');
  });
});
