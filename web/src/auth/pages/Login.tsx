import { useState } from 'react';
import { Outlet, useNavigate } from 'react-router-dom';
import { AuthFrame } from '../components/AuthFrame';
import { RoleChooser } from '../components/RoleChooser';

const CHOICES = [
  { value: 'teacher', label: 'Teacher' },
  { value: 'non-teaching-staff', label: 'Non-Teaching Staff' },
  { value: 'admin', label: 'Admin' },
];

/** The frame of the sign-in routes; the role's form is the routed child. */
export function Login() {
  const navigate = useNavigate();
  const [choice, setChoice] = useState('admin');
  return (
    <AuthFrame>
      <Outlet />
      <RoleChooser
        current={choice}
        prompt="Log in as"
        choices={CHOICES}
        onChoose={(value) => {
          setChoice(value);
          navigate(`/login/${value}`);
        }}
      />
    </AuthFrame>
  );
}
