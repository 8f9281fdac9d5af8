// @vitest-environment page
import { cleanup, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ScreenLink } from './ScreenLink';

afterEach(cleanup);

const at = (path: string, to: string) =>
  render(
    <MemoryRouter initialEntries={[path]}>
      <p>
        Add them under <ScreenLink to={to}>Assets → Facilities</ScreenLink>.
      </p>
    </MemoryRouter>,
  );

describe('a pointer to another screen', () => {
  it.each([
    ['/admin/timetables/facilities', '/admin/assets/facilities'],
    ['/admin/classes/a1/timetable', '/admin/timetables'],
    ['/admin', '/admin/finance?tab=fees'],
  ])('from %s links to %s whatever the page it sits on', (path, to) => {
    at(path, to);
    expect(screen.getByRole('link', { name: 'Assets → Facilities' }).getAttribute('href')).toBe(to);
  });

  it("stays plain words on another role's area, where the screen cannot be opened", () => {
    at('/teacher/admin/accountability', '/admin/settings');
    expect(screen.queryByRole('link')).toBeNull();
    expect(screen.getByText(/Add them under Assets → Facilities\./)).toBeTruthy();
  });

  it('refuses a path given relative to the page', () => {
    const quiet = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(() => at('/admin/timetables', 'assets/facilities')).toThrow(/from the root/);
    quiet.mockRestore();
  });
});
