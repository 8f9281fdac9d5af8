// @vitest-environment page
import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { buildMarks, type RegisterStatus } from '../registerMarks';
import { RegisterCard } from './RegisterCard';

afterEach(cleanup);

const nothing = () => undefined;

// A pressed status is filled behind white words: a pale status colour gives way to the theme's.
it.each([
  ['LATE', 'Late', 'var(--warning)'],
  ['PRESENT', 'Present', 'var(--success)'],
  ['ABSENT', 'Absent', '#DC2626'],
] as const)('a pressed %s button is filled in %s', (status: RegisterStatus, label, fill) => {
  render(
    <RegisterCard
      student={{ id: 's1', firstName: 'Ada', lastName: 'Obi', studentId: 'HTS/001' }}
      mark={{ ...buildMarks(['s1'], []).s1, status }}
      existing={false}
      saved={false}
      busy={false}
      canOverride
      onStatus={nothing}
      onTimeIn={nothing}
      onTimeOut={nothing}
      onLate={nothing}
      onReason={nothing}
    />,
  );
  const pressed = screen.getByRole('button', { name: label, pressed: true });
  expect(pressed.style.getPropertyValue('--status-fill')).toBe(fill);
});
