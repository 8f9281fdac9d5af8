// @vitest-environment page
import '../../test/support/matchMedia';
import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { renderSession } from '../../test/support/renderSession';
import { serveSessions } from '../../test/support/sessionHarness';
import { TEACHER_LOGIN } from '../sync/operations/accountDocuments';
import { setSchool } from '../ui/store/schoolSlice';
import { StaffPendingApprovals } from './pages/StaffPendingApprovals';
import { AdminLoginPage, NonTeachingSignupPage, TeacherSignupPage } from './pages/signInPages';
import { endSession } from './endSession';
import { takeSetupPassword } from './setupPassword';
import { codeDigits, VerifyEmail } from './pages/VerifyEmail';
import { Welcome } from './pages/Welcome';

const session = serveSessions(cleanup);
const harness = (start?: number) => session.harness(start);

function type(label: string, value: string) {
  fireEvent.change(screen.getByLabelText(label), { target: { value } });
}

describe('administrator sign-up', { timeout: 60_000 }, () => {
  it('keeps the typed password in memory only and goes on to verify the e-mail', async () => {
    const h = harness();
    const view = renderSession(
      h,
      { '/login': <AdminLoginPage />, '/verify-email': <p>verify</p> },
      '/login',
    );
    fireEvent.click(screen.getByRole('button', { name: 'Sign up' }));
    expect(screen.getByRole('heading', { name: 'Admin Sign Up' })).toBeTruthy();
    type('Email', 'head@dawn.test');
    type('Password', 'dawnpass1');
    fireEvent.click(screen.getByRole('button', { name: 'Sign up' }));
    await waitFor(() => expect(view.path()).toBe('/verify-email'), { timeout: 30_000 });
    expect(view.messages).toContain('loading: Signing up...');
    expect(view.store.getState().school.school).toMatchObject({ email: 'head@dawn.test' });
    expect([...h.session.items.keys()]).toEqual(['token']);
    expect(h.local.items.size).toBe(0);
    expect(JSON.stringify(view.store.getState())).not.toContain('dawnpass1');
    expect(takeSetupPassword()).toBe('dawnpass1');
    endSession(h.deps);
    expect(takeSetupPassword()).toBeNull();
  });
});

describe('verification code', () => {
  it.each([
    ['abc', ''],
    ['1 2 3 4 5 6 7 8', '123456'],
    ['12a34', '1234'],
  ])('%s keeps %s', (typed, kept) => {
    expect(codeDigits(typed)).toBe(kept);
  });

  it('asks for six digits and for an account before it asks the server', async () => {
    const h = harness();
    const view = renderSession(h, { '/verify-email': <VerifyEmail /> }, '/verify-email');
    const field = screen.getByLabelText('Verification code') as HTMLInputElement;
    await userEvent.type(field, 'ab12c3');
    expect(field.value).toBe('123');
    fireEvent.click(screen.getByRole('button', { name: 'Verify' }));
    expect(view.messages).toEqual(['error: Enter the 6-digit code sent to your email']);
    type('Verification code', '123456');
    fireEvent.click(screen.getByRole('button', { name: 'Verify' }));
    expect(view.messages.at(-1)).toBe('error: Missing account — please sign up again');
    expect(await session.server.requests('verifySignupEmail')).toEqual([]);
  });
});

describe('naming the school', { timeout: 60_000 }, () => {
  it('refuses short and missing names with Enter, then sends id and name', async () => {
    const seeded = await session.server.seed({
      school: { email: 'head@new.test', password: 'headpass', name: 'X' },
    });
    const h = harness();
    h.session.setItem('token', seeded.school.token);
    const view = renderSession(
      h,
      { '/welcome': <Welcome />, '/welcome/setup': <p>wizard</p> },
      '/welcome',
    );
    view.store.dispatch(setSchool({ id: seeded.school.id, email: 'head@new.test' }));
    const field = screen.getByLabelText('School name');
    fireEvent.submit(field.closest('form')!);
    expect(view.messages.at(-1)).toBe('error: School must have a name');
    type('School name', '12345678');
    fireEvent.submit(field.closest('form')!);
    expect(view.messages.at(-1)).toBe('error: Name is too short');
    expect(await session.server.requests('infoUpdate')).toEqual([]);

    type('School name', 'New Dawn College');
    fireEvent.click(screen.getByRole('button', { name: 'Continue' }));
    await waitFor(() => expect(view.path()).toBe('/welcome/setup'), { timeout: 30_000 });
    const [sent] = await session.server.requests('infoUpdate');
    expect(sent.variables).toEqual({ input: { id: seeded.school.id, name: 'New Dawn College' } });
    expect(view.store.getState().school.school).toMatchObject({
      id: seeded.school.id,
      name: 'New Dawn College',
      email: 'head@new.test',
    });
  });
});

describe('staff sign-up and approvals', { timeout: 120_000 }, () => {
  it('looks a lower-case code up in upper case and names the school, or says none is found', async () => {
    const seeded = await session.server.seed({});
    const h = harness();
    renderSession(h, { '/signup/teacher': <TeacherSignupPage /> }, '/signup/teacher');
    type('School join code', seeded.school.joinCode.toLowerCase().slice(0, 5));
    expect((screen.getByLabelText('School join code') as HTMLInputElement).value).toBe(
      seeded.school.joinCode.slice(0, 5),
    );
    type('School join code', seeded.school.joinCode.toLowerCase());
    expect(
      await screen.findByText('Joining: Hill Top School', {}, { timeout: 30_000 }),
    ).toBeTruthy();
    const lookups = await session.server.requests('SchoolByJoinCode');
    expect(lookups.map((r) => r.variables)).toEqual([{ joinCode: seeded.school.joinCode }]);

    type('School join code', 'zzzzzz');
    expect(
      await screen.findByText('No school found with that code', {}, { timeout: 30_000 }),
    ).toBeTruthy();
  });

  it('signs non-teaching staff up only with a role, and leaves an empty title out', async () => {
    const seeded = await session.server.seed({});
    const h = harness();
    const view = renderSession(
      h,
      {
        '/signup/non-teaching': <NonTeachingSignupPage />,
        '/login/non-teaching-staff': <p>sign in</p>,
      },
      '/signup/non-teaching',
    );
    type('School join code', seeded.school.joinCode);
    type('First Name', 'Kemi');
    type('Last Name', 'Bello');
    type('Email', 'kemi@school.test');
    type('Password', 'kemipass');
    fireEvent.change(screen.getByLabelText('Role category'), { target: { value: 'SUPPORT' } });
    fireEvent.click(screen.getByRole('button', { name: 'Sign up' }));
    expect(view.messages.at(-1)).toBe('error: Please fill in all fields correctly');
    expect(await session.server.requests('StaffSelfSignup')).toEqual([]);

    fireEvent.change(screen.getByLabelText('Role'), { target: { value: 'LIBRARIAN' } });
    fireEvent.click(screen.getByRole('button', { name: 'Sign up' }));
    expect(await screen.findByText('Thanks for signing up!', {}, { timeout: 30_000 })).toBeTruthy();
    const [sent] = await session.server.requests('StaffSelfSignup');
    expect(sent.variables).toEqual({
      input: {
        joinCode: seeded.school.joinCode,
        staffType: 'NON_TEACHING_STAFF',
        firstName: 'Kemi',
        lastName: 'Bello',
        email: 'kemi@school.test',
        password: '[redacted]',
        role: 'LIBRARIAN',
        roleCategory: 'SUPPORT',
      },
    });
    fireEvent.click(screen.getByRole('button', { name: 'Back to sign in' }));
    expect(view.path()).toBe('/login/non-teaching-staff');
  });

  it('lists pending teachers, approves one, reads the list again, and only then the teacher signs in', async () => {
    const seeded = await session.server.seed({});
    const signup = await fetch(`${session.server.url}/graphql`, {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify({
        query:
          'mutation($input: StaffSelfSignupInput!) { staffSelfSignup(input: $input) { success } }',
        variables: {
          input: {
            joinCode: seeded.school.joinCode,
            staffType: 'TEACHER',
            firstName: 'Ola',
            lastName: 'Obi',
            email: 'ola@school.test',
            password: 'olapass1',
          },
        },
      }),
    });
    expect(((await signup.json()) as { data: unknown }).data).toEqual({
      staffSelfSignup: { success: true },
    });

    const h = harness();
    const teacherLogin = () =>
      h.handle.client.mutate({
        mutation: TEACHER_LOGIN,
        variables: { email: 'ola@school.test', password: 'olapass1' },
      });
    expect((await teacherLogin()).errors?.[0]?.message).toMatch(/approval/);

    h.session.setItem('token', seeded.school.token);
    const view = renderSession(
      h,
      { '/admin/staff/teachers/pending': <StaffPendingApprovals /> },
      '/admin/staff/teachers/pending',
    );
    view.store.dispatch(setSchool({ id: seeded.school.id }));
    expect(await screen.findByText('Ola Obi', {}, { timeout: 30_000 })).toBeTruthy();
    expect(screen.getByText('ola@school.test')).toBeTruthy();
    const lists = await session.server.requests('GetTeachingStaffPending');
    expect(lists[0].variables).toEqual({
      input: { school: seeded.school.id, status: 'PENDING', limit: 100 },
    });
    expect(await session.server.requests('GetNonTeachingStaffPending')).toEqual([]);

    fireEvent.click(screen.getByRole('button', { name: 'Approve' }));
    expect(
      await screen.findByText('No pending teacher requests.', {}, { timeout: 30_000 }),
    ).toBeTruthy();
    expect(view.messages).toContain('success: Approved');
    expect((await session.server.requests('GetTeachingStaffPending')).length).toBe(2);
    const after = await teacherLogin();
    expect(after.errors).toBeUndefined();
    expect((after.data as { teacherLogin: { token: string } }).teacherLogin.token).toBeTruthy();

    fireEvent.click(screen.getByRole('tab', { name: 'Non-Teaching Staff' }));
    expect(
      await screen.findByText('No pending non-teaching staff requests.', {}, { timeout: 30_000 }),
    ).toBeTruthy();
  });
});
