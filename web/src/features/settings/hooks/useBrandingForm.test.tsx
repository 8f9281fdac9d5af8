// @vitest-environment page
import { act, renderHook } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { storeHarness } from '@test/support/appStore';
import { setSchool } from '@/ui/store/schoolSlice';
import { useBrandingForm } from './useBrandingForm';

describe('the signature card and the branding', () => {
  it("a saved signature's link enters the branding form and the store's branding; a removal leaves an empty text", () => {
    const h = storeHarness();
    const school = {
      id: 'sch1',
      name: 'Hill Top',
      branding: { themeColor: '#112233', logo: 'logo.png', signature: '' },
    };
    h.store.dispatch(setSchool(school));
    const { result } = renderHook(() => useBrandingForm(school), {
      wrapper: ({ children }) => h.wrap(children),
    });
    act(() => result.current.onSignatureSaved('https://files.test/sig.png'));
    expect(result.current.branding.signature).toBe('https://files.test/sig.png');
    expect(h.store.getState().school.school).toEqual({
      ...school,
      branding: {
        themeColor: '#112233',
        logo: 'logo.png',
        signature: 'https://files.test/sig.png',
      },
    });
    act(() => result.current.onSignatureSaved(''));
    expect(result.current.branding.signature).toBe('');
    expect((h.store.getState().school.school.branding as { signature: string }).signature).toBe('');
    expect(h.toasts).toEqual([]);
  });
});
