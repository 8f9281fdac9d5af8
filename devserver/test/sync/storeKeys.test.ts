// The server keeps only what every computer's local tables can store: a subject's name once per
// school, refused alike by the operation and the push.
import { describe, expect, it } from 'vitest';
import { codeOf, useServer } from '../support/harness.js';
import { changeId, pullAll, push } from '../support/syncHelpers.js';

const CREATE = `mutation CreateSubject($input: CreateSubjectInput!) {
  createSubject(input: $input) { id name }
}`;
const UPDATE = `mutation UpdateSubject($input: UpdateSubjectInput!) {
  updateSubject(input: $input) { id name }
}`;
const TAKEN = 'A subject named Mathematics already exists.';

describe('store keys on the server', () => {
  const s = useServer();

  async function school() {
    const out = await s.client.seed({
      records: { subjects: [{ name: 'Mathematics' }, { name: 'English' }] },
    });
    const auth = { id: out.school.id, type: 'admin' };
    const gql = (q: string, v: Record<string, unknown>) => s.client.gql(q, v, out.school.token);
    const [maths, english] = out.records.subjects as string[];
    return { ...out, auth, gql, maths, english };
  }

  const subjectNames = async (token: string, auth: { id: string; type: string }) =>
    (await pullAll(s.client, 'GetSubjectChanges', token, auth)).items
      .filter((r) => !r._deleted)
      .map((r) => r.name)
      .sort();

  it('refuses an operation that would give a second subject the same name', async () => {
    const { gql, english, maths, school: sch, auth } = await school();
    const twice = await gql(CREATE, { input: { name: 'Mathematics', category: 'CORE' } });
    expect(codeOf(twice)).toBe('BAD_USER_INPUT');
    expect(twice.errors![0].message).toBe(TAKEN);
    const renamed = await gql(UPDATE, {
      input: { id: english, name: 'Mathematics', category: 'CORE', type: 'GENERAL' },
    });
    expect(renamed.errors![0].message).toBe(TAKEN);
    // A subject keeps its own name through an edit.
    const same = await gql(UPDATE, {
      input: { id: maths, name: 'Mathematics', category: 'ELECTIVE', type: 'GENERAL' },
    });
    expect(same.errors).toBeUndefined();
    expect(await subjectNames(sch.token, auth)).toEqual(['English', 'Mathematics']);
  });

  it('answers a pushed duplicate REJECTED in the same words, and the rest of the push stands', async () => {
    const { school: sch, auth, english } = await school();
    const result = await push(s.client, 'SyncSubject', sch.token, auth, 'subjects', [
      {
        changeId: changeId(),
        tempId: 'temp-1',
        operation: 'create',
        data: { name: 'Mathematics' },
      },
      { changeId: changeId(), id: english, operation: 'update', data: { name: 'Mathematics' } },
      { changeId: changeId(), id: english, operation: 'update', data: { name: null } },
      { changeId: changeId(), tempId: 'temp-2', operation: 'create', data: { name: 'Physics' } },
    ]);
    expect(result.conflicts.map((c) => [c.id, c.kind, c.reason])).toEqual([
      ['temp-1', 'REJECTED', TAKEN],
      [english, 'REJECTED', TAKEN],
      [english, 'REJECTED', 'The subject needs a name.'],
    ]);
    expect(result.idMappings.map((m) => m.tempId)).toEqual(['temp-2']);
    expect(await subjectNames(sch.token, auth)).toEqual(['English', 'Mathematics', 'Physics']);
  });
});
