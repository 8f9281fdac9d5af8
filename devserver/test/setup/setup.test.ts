/* eslint-disable @typescript-eslint/no-explicit-any -- server answers are checked as loose JSON */
import { io as ioClient } from 'socket.io-client';
import { describe, expect, it, vi } from 'vitest';
import { codeOf, useServer } from '../support/harness.js';

const BASIC = `mutation BasicSetup($input: BasicSetupInput!) {
  basicSetup(input: $input) { id name phone address { street city } accountSetup { basicSetupCompleted sessionSetupCompleted } }
}`;
const SESSION = `mutation SessionSetup($input: SessionSetupInput!) {
  sessionSetup(input: $input) {
    accountSetup { sessionSetupCompleted }
    classes { id sections { id section } class name }
    session { id currentTerm terms { end name start } year }
    subjects { id name }
  }
}`;

describe('setup wizard steps', () => {
  const s = useServer();

  it('saves basic info, tells the school room how it goes, and sets the flag', async () => {
    const { school } = await s.client.seed({
      school: { email: 'new@school.test', password: 'newpass1', setupComplete: false },
    });
    const socket = ioClient(s.client.url, {
      path: '/socket-io',
      transports: ['websocket'],
      reconnection: false,
    });
    await new Promise((r) => socket.once('connect', () => r(undefined)));
    await socket.emitWithAck('authenticate', { token: school.token });
    await socket.emitWithAck('joinSchoolRoom', { schoolId: school.id });
    const stages: any[] = [];
    socket.on('basic setup progress', (p) => stages.push(p));

    const input = {
      id: school.id,
      name: 'Hill Top School',
      phone: '08012345678',
      email: 'new@school.test',
      address: { street: '12 Allen Avenue', city: 'Ikeja', state: 'Lagos', country: 'Nigeria' },
      branding: { banner: 'b', logo: 'l', themeColor: '#112233', stamp: '' },
    };
    const short = await s.client.gql(
      BASIC,
      { input: { ...input, address: { ...input.address, street: '12 Al' } } },
      school.token,
    );
    expect(short.errors?.[0].message).toBe('Please fill all fields for address');

    const res = await s.client.gql(BASIC, { input }, school.token);
    expect(res.data!.basicSetup).toEqual({
      id: school.id,
      name: 'Hill Top School',
      phone: '08012345678',
      address: { street: '12 Allen Avenue', city: 'Ikeja' },
      accountSetup: { basicSetupCompleted: true, sessionSetupCompleted: false },
    });
    await vi.waitFor(() => expect(stages.map((p) => p.stage)).toEqual(['Saving', 'Done']), {
      timeout: 10_000,
    });
    socket.close();
  });

  it('creates the session, terms, classes with a section each, once', async () => {
    const { school } = await s.client.seed({
      school: { email: 'new@school.test', password: 'newpass1', setupComplete: false },
    });
    const input = {
      id: school.id,
      session: { year: 2026, currentTerm: 1, school: school.id },
      system: {
        system: 'Mini',
        terms: ['First Term', 'Second Term'],
        cass: ['CA', 'Exam'],
        cassPercentages: [40, 60],
        categories: [{ name: 'Primary', classes: ['Primary 1', 'Primary 2'] }],
        classes: ['Primary 1', 'Primary 2'],
      },
      term: { name: 'Second Term', start: '2026-01-05', end: '2026-04-01' },
    };
    const res = await s.client.gql(SESSION, { input }, school.token);
    expect(res.errors).toBeUndefined();
    const out = res.data!.sessionSetup as any;
    expect(out.accountSetup.sessionSetupCompleted).toBe(true);
    expect(out.classes.map((c: any) => [c.name, c.sections[0].section])).toEqual([
      ['Primary 1', 'A'],
      ['Primary 2', 'A'],
    ]);
    expect(out.session).toMatchObject({
      year: 2026,
      currentTerm: 1,
      terms: [
        { name: 'First Term', start: null, end: null },
        { name: 'Second Term', start: '2026-01-05', end: '2026-04-01' },
      ],
    });
    expect(codeOf(await s.client.gql(SESSION, { input }, school.token))).toBe('BAD_USER_INPUT');
  });
});
