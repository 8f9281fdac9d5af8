// @vitest-environment page
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, test, vi } from 'vitest';
import { Header } from './Header';
import { RangeSlider } from './rangeSlider';

afterEach(cleanup);

test('the class and term chips, the offline badge and the view switch', () => {
  const setView = vi.fn();
  render(
    <Header
      title="Students"
      clxName="JSS 2"
      classSection={{ section: 'B' }}
      term={{ name: 'First Term' }}
      isOnline={false}
      view="grid"
      setView={setView}
    />,
  );
  expect(screen.getByText('JSS 2 Section B')).toBeTruthy();
  expect(screen.getByText('First Term')).toBeTruthy();
  expect(screen.getByText('Offline')).toBeTruthy();
  fireEvent.click(screen.getByTitle('List view'));
  expect(setView).toHaveBeenCalledWith('list');
  expect(screen.getByTitle('Grid view').getAttribute('aria-pressed')).toBe('true');
});

test('a toolbar takes the place of the chips', () => {
  render(
    <Header
      title="Staff"
      clxName="JSS 2"
      classSection="B"
      term="First Term"
      toolbar={<input aria-label="Search staff" />}
    />,
  );
  expect(screen.getByLabelText('Search staff')).toBeTruthy();
  expect(screen.queryByText('JSS 2 Section B')).toBeNull();
  expect(screen.queryByText('First Term')).toBeNull();
  expect(screen.queryByText('Offline')).toBeNull();
});

test('an empty title draws no heading, and the offline badge stays', () => {
  const { container, rerender } = render(
    <Header title="" isOnline={false} toolbar={<input aria-label="Search staff" />} />,
  );
  expect(container.querySelector('h1')).toBeNull();
  expect(screen.getByText('Offline')).toBeTruthy();
  expect(screen.getByLabelText('Search staff')).toBeTruthy();
  rerender(<Header title="Teachers" isOnline={false} />);
  expect(screen.getByRole('heading', { name: /Teachers/ })).toBeTruthy();
  expect(screen.getAllByText('Offline')).toHaveLength(1);
});

test('without `disabled`, loading disables the action and shows its spinner', () => {
  const onClick = vi.fn();
  const { rerender } = render(
    <Header title="T" onClick={onClick} buttonText="Save" buttonTitle="Save all" loading />,
  );
  const button = screen.getByTitle('Save all') as HTMLButtonElement;
  expect(button.disabled).toBe(true);
  expect(screen.getByTestId('header-spinner')).toBeTruthy();
  rerender(<Header title="T" onClick={onClick} buttonText="Save" buttonTitle="Save all" />);
  expect(button.disabled).toBe(false);
  expect(screen.queryByTestId('header-spinner')).toBeNull();
  expect(button.textContent).toContain('⚡');
  fireEvent.click(button);
  expect(onClick).toHaveBeenCalledTimes(1);
  // `disabled` decides when given, whatever `loading` says.
  rerender(
    <Header
      title="T"
      onClick={onClick}
      buttonText="Save"
      buttonTitle="Save all"
      loading
      disabled={false}
    />,
  );
  expect(button.disabled).toBe(false);
});

test('the range reports both ends and never lets them cross', () => {
  const onChange = vi.fn();
  render(<RangeSlider start={20} stop={80} onChange={onChange} label="Average" />);
  expect(screen.getAllByText('20')).toHaveLength(2);
  expect(screen.getAllByText('80')).toHaveLength(2);
  fireEvent.change(screen.getByLabelText('Average from'), { target: { value: '35' } });
  expect(onChange).toHaveBeenLastCalledWith({ min: 35, max: 80 });
  fireEvent.change(screen.getByLabelText('Average to'), { target: { value: '10' } });
  expect(onChange).toHaveBeenLastCalledWith({ min: 20, max: 20 });
});
