import { describe, expect, it } from 'vitest';
import {
  DEFAULT_CARD_SETTINGS,
  cardDimensions,
  cardSettingsForSaving,
  normaliseCardSettings,
  sameCardSettings,
  validateCardSettings,
  type IdCardSettings,
} from './cardSettings';

const with_ = (patch: Partial<IdCardSettings>): IdCardSettings => ({
  ...DEFAULT_CARD_SETTINGS,
  ...patch,
});

describe('card settings', () => {
  it.each([
    [{ preset: 'CUSTOM', widthMm: 100, heightMm: 39 }, 'Height must be between 40 and 150 mm.'],
    [{ preset: 'CUSTOM', widthMm: 160, heightMm: 54 }, 'Width must be between 40 and 150 mm.'],
    [{ preset: 'CUSTOM', widthMm: '', heightMm: 54 }, 'Width must be between 40 and 150 mm.'],
    [{ preset: 'CR100', bleedMm: 5.5 }, 'Bleed must be between 0 and 5 mm.'],
    [{ preset: 'CR100', bleedMm: 'abc' }, 'Bleed must be between 0 and 5 mm.'],
    [{ preset: 'CR80', bleedMm: 6 }, 'Bleed must be between 0 and 5 mm.'],
    [{ preset: 'CR80', widthMm: 10, bleedMm: 3 }, null],
    [{ preset: 'CUSTOM', widthMm: '150', heightMm: 40, bleedMm: '5' }, null],
  ] as const)('validates %o', (patch, message) => {
    expect(validateCardSettings(with_(patch as Partial<IdCardSettings>))).toBe(message);
  });

  it('keeps exactly the eleven fields, filling the defaults', () => {
    const normal = normaliseCardSettings({ preset: 'CR100', widthMm: '98.5', extra: 1 });
    expect(normal).toEqual({ ...DEFAULT_CARD_SETTINGS, preset: 'CR100', widthMm: '98.5' });
    expect(Object.keys(normal)).toEqual([
      'preset',
      'widthMm',
      'heightMm',
      'orientation',
      'bleedMm',
      'showGuardian',
      'showMedical',
      'showSignature',
      'showReturnNotice',
      'validUntil',
      'returnNote',
    ]);
    expect(cardSettingsForSaving({ widthMm: '98.5', bleedMm: '2' })).toMatchObject({
      widthMm: 98.5,
      bleedMm: 2,
    });
  });

  it('turns presets and orientation into a size in millimetres and points', () => {
    const portrait = cardDimensions(with_({ preset: 'CR100', orientation: 'PORTRAIT' }));
    expect(portrait.widthMm).toBe(67);
    expect(portrait.heightMm).toBe(98.5);
    expect(portrait.widthPt).toBeCloseTo(189.92, 2);
    expect(portrait.heightPt).toBeCloseTo(279.21, 2);

    const custom = cardDimensions(with_({ preset: 'CUSTOM', widthMm: 30, heightMm: 200 }));
    expect([custom.widthMm, custom.heightMm]).toEqual([150, 40]);

    const cr80 = cardDimensions(with_({ preset: 'CR80', orientation: 'PORTRAIT', bleedMm: 9 }));
    expect([cr80.widthMm, cr80.heightMm, cr80.bleedMm]).toEqual([54, 85.6, 5]);

    const broken = cardDimensions(
      with_({ preset: 'CUSTOM', widthMm: 'x', heightMm: null as never, bleedMm: 'y' }),
    );
    expect([broken.widthMm, broken.heightMm, broken.bleedMm]).toEqual([85.6, 54, 0]);
  });

  it('compares settings by what they would draw', () => {
    expect(sameCardSettings(with_({ widthMm: '85.6' }), DEFAULT_CARD_SETTINGS)).toBe(true);
    expect(sameCardSettings(with_({ bleedMm: '1' }), DEFAULT_CARD_SETTINGS)).toBe(false);
  });
});
